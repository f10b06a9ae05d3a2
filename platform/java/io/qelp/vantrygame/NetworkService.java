package io.qelp.vantrygame;

/** Stand-in for the background network service's entries into the library. */
public class NetworkService {
    public native boolean startNetwork();

    public native void processNetwork();

    public native void stopNetwork();
}
