package io.qelp.vantrygame.harness;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/** What the stand-in classes answer, which of them throw, and what the library called. */
public final class Script {
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();
    private static final List<String> calls = new ArrayList<>();

    private Script() {
    }

    public static void answer(String method, Object value) {
        answers.put(method, value);
    }

    /** The method's next call throws instead of answering. */
    public static void fail(String method) {
        throwing.add(method);
    }

    /** Every call since the last take, as "method(arg,...)". */
    public static List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    public static Object value(String method, String... args) {
        calls.add(method + "(" + String.join(",", args) + ")");
        if (throwing.remove(method)) {
            throw new IllegalStateException("scripted failure in " + method);
        }
        return answers.get(method);
    }

    public static boolean bool(String method, String... args) {
        return Boolean.TRUE.equals(value(method, args));
    }
}
