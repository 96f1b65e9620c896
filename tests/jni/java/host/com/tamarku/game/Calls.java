package com.tamarku.game;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** Records every call the game makes into the host classes, and holds the answers they give. */
public final class Calls {
    private static final List<Object[]> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static String throwingMethod;

    private Calls() {}

    static synchronized void record(String method, Object... arguments) {
        Object[] call = new Object[arguments.length + 1];
        call[0] = method;
        System.arraycopy(arguments, 0, call, 1, arguments.length);
        calls.add(call);
        if (method.equals(throwingMethod)) {
            throwingMethod = null;
            throw new IllegalStateException("thrown by " + method);
        }
    }

    static synchronized boolean answerBoolean(String method) {
        return Boolean.parseBoolean(answers.get(method));
    }

    static synchronized float answerFloat(String method) {
        String answer = answers.get(method);
        return answer == null ? 0f : Float.parseFloat(answer);
    }

    /** The calls since the last take, each as the method and its arguments described as text. */
    public static synchronized String[][] take(boolean textsAsCodePoints) {
        String[][] taken = new String[calls.size()][];
        for (int i = 0; i < taken.length; i++) {
            Object[] call = calls.get(i);
            taken[i] = new String[call.length];
            for (int j = 0; j < call.length; j++) {
                taken[i][j] = j == 0 ? (String) call[0] : describe(call[j], textsAsCodePoints);
            }
        }
        calls.clear();
        return taken;
    }

    public static synchronized void answer(String method, String value) {
        answers.put(method, value);
    }

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        throwingMethod = null;
    }

    /** The next call of the method throws after it is recorded. */
    public static synchronized void throwOnNextCall(String method) {
        throwingMethod = method;
    }

    private static String describe(Object value, boolean textsAsCodePoints) {
        if (value == null) {
            return "<null>";
        }
        if (value instanceof String && textsAsCodePoints) {
            StringBuilder text = new StringBuilder();
            ((String) value).codePoints().forEach(c -> text.append(text.length() == 0 ? "" : " ")
                    .append(String.format("U+%04X", c)));
            return text.toString();
        }
        if (value instanceof String[]) {
            return Arrays.toString((String[]) value);
        }
        return String.valueOf(value);
    }
}
