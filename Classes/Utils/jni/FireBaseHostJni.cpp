// FireBaseBridge over JNI: the host class "FireBaseBridge", and its call-backs.
#include "JniHelper.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/bridges/FireBaseHost.h"
#include "Utils/jni/JavaStaticMethod.h"
#include "base/Log.h"

namespace {

// The call-backs at the end of the file have this class name in their exported names, so both must
// change together.
constexpr const char* kClass = "FireBaseBridge";

void callWithoutArguments(const char* methodName) {
    JavaStaticMethod method(kClass, methodName, "()V", JavaMethodNeed::Required);
    method.callVoid();
}

// The caller chooses the need: setUpFirebase passes Required, while the alert, analytics and
// string value calls pass Optional.
void callWithText(const char* methodName, const char* text, JavaMethodNeed need) {
    JavaStaticMethod method(kClass, methodName, "(Ljava/lang/String;)V", need);
    if (!method) return;
    method.callVoid(method.string(text).get());
}

// A null array reads as empty; so does a failed read, whose exception is cleared.
std::vector<std::string> toStrings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> texts;
    if (!array) return texts;
    const jsize length = env->GetArrayLength(array);
    texts.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        // The owner deletes the element's reference on each pass. Without it the references would
        // pile up until the native call returns, and a long array could exhaust the local
        // reference table.
        JavaLocalRef<jstring> text(env, static_cast<jstring>(env->GetObjectArrayElement(array, i)));
        // The break keeps the texts already read: a failure at index 2 returns two entries. The
        // exception has to be cleared before further JNI calls are made.
        if (tk::JniHelper::clearException(env, "FireBaseBridge call-back")) break;
        texts.push_back(tk::JniHelper::toStdString(env, text.get()));
    }
    return texts;
}

std::vector<bool> toBools(JNIEnv* env, jbooleanArray array) {
    std::vector<bool> values;
    if (!array) return values;
    const jsize length = env->GetArrayLength(array);
    // std::vector<bool> packs its values and has no jboolean storage to copy into, so the region
    // is read into this buffer first.
    std::vector<jboolean> raw(static_cast<size_t>(length));
    env->GetBooleanArrayRegion(array, 0, length, raw.data());
    // Unlike toStrings, which reads element by element, this is one bulk copy, so a failure
    // returns an empty list.
    if (tk::JniHelper::clearException(env, "FireBaseBridge call-back")) return values;
    for (const jboolean value : raw) values.push_back(value == JNI_TRUE);
    return values;
}

// Reads an array of byte arrays, using std::string as a container for raw bytes. The size comes
// from the Java array, so zero bytes inside the data are kept.
std::vector<std::string> toByteStrings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> blobs;
    if (!array) return blobs;
    const jsize length = env->GetArrayLength(array);
    blobs.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        JavaLocalRef<jbyteArray> bytes(env, static_cast<jbyteArray>(env->GetObjectArrayElement(array, i)));
        if (tk::JniHelper::clearException(env, "FireBaseBridge call-back")) break;
        std::string blob;
        // A null element skips the copy but is still added as an empty blob, so later entries keep
        // their index: bytes, null, bytes gives three entries with the second empty.
        if (bytes.get()) {
            // The string must have its full size before the copy, because GetByteArrayRegion
            // writes straight into its buffer and does not make it grow.
            blob.resize(static_cast<size_t>(env->GetArrayLength(bytes.get())));
            env->GetByteArrayRegion(bytes.get(), 0, static_cast<jsize>(blob.size()),
                                    reinterpret_cast<jbyte*>(blob.data()));
            // Clearing the blob keeps a failed copy from passing on the zero bytes that resize()
            // put there.
            if (tk::JniHelper::clearException(env, "FireBaseBridge call-back")) blob.clear();
        }
        blobs.push_back(std::move(blob));
    }
    return blobs;
}

}  // namespace

void FireBaseHost::setUpFirebase(const char* storageBucket) {
    callWithText("setUpFirebase", storageBucket, JavaMethodNeed::Required);
}

void FireBaseHost::loadingAlertHouseAd() {
    callWithoutArguments("loadingAlertHouseAd");
}

void FireBaseHost::loadingIconHouseAd() {
    callWithoutArguments("loadingIconHouseAd");
}

void FireBaseHost::showHouseAlert(const std::string& content) {
    // c_str() stays valid here because content outlives the call, which is finished before this
    // method returns.
    callWithText("showHouseAlert", content.c_str(), JavaMethodNeed::Optional);
}

void FireBaseHost::analyticsWithName(const char* name) {
    callWithText("analyticsWithName", name, JavaMethodNeed::Optional);
}

void FireBaseHost::analyticsWithParameters(const char* name, const std::vector<std::string>& keys,
                                           const std::vector<std::string>& values) {
    JavaStaticMethod method(kClass, "analyticsWithParameters",
                            "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                            JavaMethodNeed::Optional);
    if (!method) return;
    JavaLocalRef<jclass> stringClass(method.env(), method.env()->FindClass("java/lang/String"));
    if (!stringClass.get()) {
        // A failed FindClass leaves a Java exception pending, and few JNI functions may be called
        // in that state, so it is cleared before the strings and arrays are built.
        tk::JniHelper::clearException(method.env(), "analyticsWithParameters");
        tk::log("そんなのねえよばか");
    }
    // Keys and values cross as two separate arrays, so a key can be matched with its value only by
    // position.
    method.callVoid(method.string(name).get(), method.stringArray(keys).get(),
                    method.stringArray(values).get());
}

void FireBaseHost::loadingStringValue(const char* key) {
    // Returns nothing itself; a value comes back through gotStringValue, together with its key so
    // that the receiver can tell which request it answers.
    callWithText("loadingStringValue", key, JavaMethodNeed::Optional);
}

extern "C" {

JNIEXPORT void JNICALL Java_com_tamarku_game_FireBaseBridge_gotAlerts(JNIEnv* env, jclass, jobjectArray links,
                                                                      jobjectArray contents,
                                                                      jbooleanArray priorities) {
    // All three arrays are copied into C++ containers first, so the bridge can keep the data after
    // the Java references are gone.
    FireBaseBridge::gotAlerts(toStrings(env, links), toStrings(env, contents), toBools(env, priorities));
}

JNIEXPORT void JNICALL Java_com_tamarku_game_FireBaseBridge_clickHouseAlertUrl(JNIEnv*, jclass,
                                                                               jboolean followLink) {
    FireBaseBridge::clickHouseAlertUrl(followLink == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_tamarku_game_FireBaseBridge_gotIcons(JNIEnv* env, jclass, jobjectArray links,
                                                                     jobjectArray images,
                                                                     jbooleanArray priorities) {
    // Only the images go through toByteStrings: they are raw bytes, and reading them as Java text
    // would be wrong.
    FireBaseBridge::gotIcons(toStrings(env, links), toByteStrings(env, images), toBools(env, priorities));
}

JNIEXPORT void JNICALL Java_com_tamarku_game_FireBaseBridge_gotStringValue(JNIEnv* env, jclass, jstring key,
                                                                           jstring value) {
    FireBaseBridge::gotStringValue(tk::JniHelper::toStdString(env, key),
                                   tk::JniHelper::toStdString(env, value));
}

}  // extern "C"
