package io.qelp.vantrygame.harness;

/** Test-only natives beside the network service's: a loopback server and the packet queue. */
final class NetworkProbe {
    private NetworkProbe() {
    }

    /** Starts an echo server and points the service at it; the log goes to the folder. */
    static native void useEchoServer(String logFolder);

    static native void stopServer();

    /** Sends a packet as the main thread would. */
    static native boolean send(int id, String payload);

    /** Takes what the polls queued, as "NAME:payload" items separated by commas. */
    static native String takePackets();

    static native String address();

    static native boolean logready();
}
