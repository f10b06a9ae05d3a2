// Test-only natives for the JVM harness of the network service: point the service at a
// loopback echo server run on a native thread, and send and take packets as the main thread
// would.
#include <jni.h>

#include <memory>
#include <string>

#include "client/network.hpp"
#include "client/network_echo_thread_test_support.hpp"
#include "engine/services/file_utils.hpp"
#include "foundation/log.hpp"
#include "platform/java_env.hpp"
#include "platform/jni/java_strings.hpp"
#include "protocol/message_id.hpp"

namespace {

std::unique_ptr<EchoServerThread> echoServer;

}  // namespace

extern "C" {

// Before the service's first start, so that the logger opens its file in the folder.
JNIEXPORT void JNICALL Java_io_qelp_vantrygame_harness_NetworkProbe_useEchoServer(JNIEnv* env, jclass,
                                                                                  jstring logFolder) {
    engine::FileUtils::instance().setWritablePath(JavaEnv::getString(env, logFolder));
    echoServer = std::make_unique<EchoServerThread>();
    Network::kConnStr = "127.0.0.1";
    Network::kServerPort = echoServer->port();
    Network::kServerPin = echoServer->pin();
}

JNIEXPORT void JNICALL Java_io_qelp_vantrygame_harness_NetworkProbe_stopServer(JNIEnv*, jclass) {
    echoServer.reset();
}

JNIEXPORT jboolean JNICALL Java_io_qelp_vantrygame_harness_NetworkProbe_send(JNIEnv* env, jclass, jint id,
                                                                             jstring payload) {
    torvinet::packet p;
    p.id = static_cast<std::uint8_t>(id);
    const std::string bytes = JavaEnv::getString(env, payload);
    p.bytes.assign(bytes.begin(), bytes.end());
    return net_impl.send(std::move(p)) ? JNI_TRUE : JNI_FALSE;
}

// What the polls queued, as "NAME:payload" items separated by commas.
JNIEXPORT jstring JNICALL Java_io_qelp_vantrygame_harness_NetworkProbe_takePackets(JNIEnv* env, jclass) {
    std::string out;
    for (const auto& p : net_impl.getPackets()) {
        out += (out.empty() ? "" : ",") + getMessageIDStr(p.id) + ":" + std::string(p.bytes.begin(), p.bytes.end());
    }
    return platform::jni::newJavaString(env, out);
}

JNIEXPORT jstring JNICALL Java_io_qelp_vantrygame_harness_NetworkProbe_address(JNIEnv* env, jclass) {
    return platform::jni::newJavaString(env, net_impl.address());
}

JNIEXPORT jboolean JNICALL Java_io_qelp_vantrygame_harness_NetworkProbe_logready(JNIEnv*, jclass) {
    return logready() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
