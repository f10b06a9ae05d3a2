package io.qelp.vantrygame.harness;

/** The test library's one entry: runs a native operation by name, answers as text. */
final class NativeProbe {
    private NativeProbe() {
    }

    static native String perform(String operation, String... args);

    /** Where the library writes (its log): called before the first operation. */
    static native void useWritableFolder(String folder);
}
