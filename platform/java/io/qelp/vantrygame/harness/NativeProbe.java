package io.qelp.vantrygame.harness;

/** The test library's one entry: runs a native operation by name, answers as text. */
final class NativeProbe {
    private NativeProbe() {
    }

    static native String perform(String operation, String... args);
}
