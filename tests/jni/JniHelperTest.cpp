/*
 * Checks the JNI helper and the text conversions on a real Java VM. The first part covers finding
 * classes and methods and how a native thread gets its JNIEnv. The second part sends texts from
 * UTF-8 to Java strings and back, then feeds broken input to the converters directly. Failed
 * lookups must report null or false and leave no Java exception behind, since callers go on using
 * the same JNIEnv.
 */
#include <gtest/gtest.h>

#include <thread>

#include "JniHelper.h"
#include "JvmSession.h"
#include "RecordingHostTest.h"
#include "Utf16Conversion.h"
#include "Utils/bridges/NativeBridge.h"
#include "Utils/jni/JavaLocalRef.h"

TEST(JniHelperTest, HostClassesAreFoundThroughTheHostsLoaderOnly) {
    JNIEnv* env = tk::JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    // This thread came from native code: its own loader cannot see the host's classes, as on a device.
    jclass direct = env->FindClass("com/tamarku/game/NativeBridge");
    EXPECT_EQ(direct, nullptr);
    // The failed FindClass left an exception pending, which would disturb the lookups that follow.
    env->ExceptionClear();
    JavaLocalRef<jclass> found(env, tk::JniHelper::findClass(env, "NativeBridge"));
    EXPECT_NE(found.get(), nullptr);
    JavaLocalRef<jclass> missing(env, tk::JniHelper::findClass(env, "NoSuchBridge"));
    EXPECT_EQ(missing.get(), nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    tk::JniMethodInfo info;
    // openUrl exists but not with an int parameter, so this fails at the method after the class
    // was found; classID must still end up null.
    EXPECT_FALSE(tk::JniHelper::getStaticMethodInfo(info, "NativeBridge", "openUrl", "(I)V"));
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
}

using JniThreadTest = RecordingHostTest;

TEST_F(JniThreadTest, ANativeThreadIsAttachedFindsTheHostAndIsDetachedAtItsEnd) {
    // A thread left attached would keep the VM from shutting down: the test would time out.
    std::thread worker([] {
        JNIEnv* env = tk::JniHelper::getEnv();
        // A fatal assertion returns from the lambda alone, so the thread still ends normally and
        // join() comes back.
        ASSERT_NE(env, nullptr);
        EXPECT_EQ(tk::JniHelper::getEnv(), env) << "attached once";
        NativeBridge::openUrl("https://thread.example");
    });
    worker.join();
    // The record is shared between threads: the call made by the worker is read here on the test's
    // thread.
    EXPECT_EQ(JavaHostCalls::take(),
              (std::vector<JavaCall>{{"NativeBridge.openUrl", "https://thread.example"}}));
}

TEST(Utf16ConversionTest, WellFormedTextsRoundTripThroughJavaStrings) {
    JNIEnv* env = tk::JniHelper::getEnv();
    const char* texts[] = {"",       "ascii",        "日本語のテキスト",
                           "한국어", "😀👍🏽", "\xc2\x80\xdf\xbf\xef\xbf\xbd\xf4\x8f\xbf\xbf"};
    for (const char* text : texts) {
        JavaLocalRef<jstring> java(env, tk::JniHelper::newString(env, text));
        // Java counts UTF-16 units, not characters, so 😀 alone counts as two.
        EXPECT_EQ(static_cast<size_t>(env->GetStringLength(java.get())), tk::utf8ToUtf16(text).size());
        EXPECT_EQ(tk::JniHelper::toStdString(env, java.get()), text);
    }
    EXPECT_EQ(tk::JniHelper::newString(env, static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(tk::JniHelper::toStdString(env, nullptr), "");
}

TEST(Utf16ConversionTest, IllFormedPartsBecomeOneReplacementEach) {
    struct Case {
        const char* utf8;
        std::u16string utf16;
    };
    // A cut-off start that could still have become a character gives one replacement for all its
    // bytes, as \xe3\x81 does. Bytes that can never form one are replaced singly, so \xe0\x80\xaf
    // gives three.
    const Case cases[] = {
        {"\x80", u"\uFFFD"},                                // stray continuation byte
        {"\xc0\xaf", u"\uFFFD\uFFFD"},                      // overlong form of "/"
        {"\xe0\x80\xaf", u"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate (modified UTF-8's way)
        {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xe3\x81", u"\uFFFD"},                            // cut short at the end
        {"\xe3\x81x", u"\uFFFDx"},                          // cut short before another character
        {"\xf0\x9f\x98\x80", u"\U0001F600"},
    };
    for (const Case& c : cases) EXPECT_EQ(tk::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    // The literal is split so that "b" is not read as a further digit of the hex escape. The lone
    // surrogate is replaced and the "b" behind it survives.
    EXPECT_EQ(tk::utf16ToUtf8(u"a\xD800"
                              "b"),
              "a\xef\xbf\xbd"
              "b")
        << "unpaired high surrogate";
    EXPECT_EQ(tk::utf16ToUtf8(u"\xDC00"), "\xef\xbf\xbd") << "unpaired low surrogate";
}
