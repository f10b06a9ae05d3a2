package io.qelp.vantrygame;

import android.content.Context;
import io.qelp.vantrygame.harness.Script;

/** Stand-in for the engine's activity, which knows the running instance. */
public class EngineActivity extends Context {
    public static Context getContext() {
        return (Context) Script.value("getContext");
    }
}
