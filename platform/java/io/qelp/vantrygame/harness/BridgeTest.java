package io.qelp.vantrygame.harness;

import android.content.Context;
import io.qelp.vantrygame.AppActivity;
import io.qelp.vantrygame.FacebookHelper;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Runs the library's platform bridge in this JVM: every call the library makes into the
 * stand-in classes and every call they make back. Usage: BridgeTest path/to/library.so
 */
public final class BridgeTest {
    private static final AppActivity activity = new AppActivity();
    private static int checks = 0;
    private static int failures = 0;

    private BridgeTest() {
    }

    public static void main(String[] args) throws IOException {
        System.load(args[0]);
        // The library's log goes to a folder of this run's own, removed at the end.
        Path data = Files.createTempDirectory("vantry-bridge-");
        NativeProbe.useWritableFolder(data.toString());
        Script.answer("getContext", activity);
        deviceFacts();
        booleanAnswers();
        callsWithoutAnswers();
        facebookCallbacks();
        googleOutcome();
        releaseMemory();
        javaExceptions();
        missingActivity();
        missingLookups();
        unattachedThread();
        System.out.println(checks + " checks, " + failures + " failed");
        removeTree(data);
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void removeTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path path : paths.sorted(Comparator.reverseOrder()).toList()) Files.delete(path);
        }
    }

    private static String perform(String operation, String... args) {
        return NativeProbe.perform(operation, args);
    }

    private static void check(String what, Object expected, Object actual) {
        ++checks;
        if (!expected.equals(actual)) {
            ++failures;
            System.out.println("FAIL " + what + ": expected <" + expected + "> but got <" + actual + ">");
        }
    }

    private static void checkLogged(String what, String... texts) {
        String log = perform("takeLog");
        for (String text : texts) {
            ++checks;
            if (!log.contains(text)) {
                ++failures;
                System.out.println("FAIL " + what + ": the log lacks <" + text + ">; it holds:\n" + log);
            }
        }
    }

    private static void deviceFacts() {
        String[][] facts = {
            {"getBundleVersion", "getVersionName", "2.4.1"},
            {"getTimezone", "getTimezone", "Europe/Zürich"},
            {"getCountryCode", "getCountryCode", "CH"},
            {"getUUID", "getUUID", "5f0c6a2e-3b1d-4c8e-9a7f-1d2e3f4a5b6c"},
            {"getDeviceModel", "getDeviceModel", "Pixel 7"},
            {"getDeviceID", "getDeviceID", "a1b2c3d4"},
            {"getToken", "getToken", "tok-7f3a"},
            {"accessToken", "accessToken", "EAAB-token"},
        };
        for (String[] fact : facts) {
            Script.answer(fact[1], fact[2]);
            check(fact[0], fact[2], perform(fact[0]));
            check(fact[0] + " calls", List.of(fact[1] + "()"), Script.takeCalls());
            Script.answer(fact[1], null);
            check(fact[0] + " of null", "", perform(fact[0]));
            Script.takeCalls();
        }
        Script.answer("getPhysicalMemoryMB", 3072);
        check("getPhysicalMemoryMB", "3072", perform("getPhysicalMemoryMB"));
        check("getBuildVersion", "8761993", perform("getBuildVersion"));
        check("getBuildVersion asks Java nothing", List.of("getPhysicalMemoryMB()"), Script.takeCalls());
    }

    private static void booleanAnswers() {
        String[][] methods = {
            {"isLoggedIn", "isLoggedIn"},
            {"loginPermissions", "loginPermissions"},
            {"allPermissions", "allPermissions"},
            {"showGoogleSignIn", "showGoogleSignIn"},
            {"isGoogleConnected", "getGoogleApiClientIsConnected"},
        };
        for (String[] method : methods) {
            for (boolean answer : new boolean[] {true, false}) {
                Script.answer(method[1], answer);
                check(method[0] + " answering " + answer, String.valueOf(answer), perform(method[0]));
            }
        }
        Script.takeCalls();
        Script.answer("startEmail", true);
        check("startEmail", "true", perform("startEmail", "help@qelp.io", "Feedback ü", "/data/log.txt"));
        check("startEmail arguments", List.of("startEmail(help@qelp.io,Feedback ü,/data/log.txt)"), Script.takeCalls());
    }

    private static void callsWithoutAnswers() {
        String[][] calls = {
            {"login", "", "login()"},
            {"logout", "", "logout()"},
            {"fetchFriends", "", "fetchFriends()"},
            {"showAchievements", "getContext()", "showAchievements()"},
            {"startGooglePlaySignin", "getContext()", "startGooglePlaySignin()"},
        };
        for (String[] call : calls) {
            perform(call[0]);
            List<String> expected = call[1].isEmpty() ? List.of(call[2]) : List.of(call[1], call[2]);
            check(call[0] + " calls", expected, Script.takeCalls());
        }
        perform("unlockAchievement", "ach_ü_€");
        check("unlockAchievement", List.of("getContext()", "unlockAchievement(ach_ü_€)"), Script.takeCalls());
        perform("unlockNativeAchievements");
        check("native texts reach Java", List.of("getContext()", "unlockAchievement(ach_🏀)", "getContext()",
                "unlockAchievement(bad_\uFFFD)"), Script.takeCalls());
        check("setToken", "true", perform("setToken", "tok-9"));
        check("setToken argument", List.of("setToken(tok-9)"), Script.takeCalls());
    }

    private static void facebookCallbacks() {
        perform("login");
        FacebookHelper.onLogin(true);
        FacebookHelper.onLogin(false);
        check("onLogin", "login true; login false", perform("events"));

        perform("fetchFriends");
        FacebookHelper.onFetchFriends(true, new String[] {"10", "20"});
        check("onFetchFriends", "friends true [10,20]", perform("events"));
        perform("takeLog");
        FacebookHelper.onFetchFriends(true, new String[] {"10", "x", "20"});
        check("onFetchFriends skipping a word", "friends true [10,20]", perform("events"));
        checkLogged("skipped id", "Skipping friend id \"x\"");
        FacebookHelper.onFetchFriends(true, new String[] {"18446744073709551615", null, "18446744073709551616", "-1"});
        check("onFetchFriends bounds", "friends true [18446744073709551615]", perform("events"));
        String[] many = new String[5000];
        StringBuilder expected = new StringBuilder("friends true [");
        for (int i = 0; i < many.length; ++i) {
            many[i] = String.valueOf(i);
            expected.append(i == 0 ? "" : ",").append(i);
        }
        FacebookHelper.onFetchFriends(true, many);
        check("onFetchFriends with many ids", expected.append("]").toString(), perform("events"));
        FacebookHelper.onFetchFriends(false, null);
        check("onFetchFriends without ids", "friends false []", perform("events"));

        perform("forgetCallbacks");
        FacebookHelper.onLogin(true);
        FacebookHelper.onFetchFriends(true, new String[] {"1"});
        check("no stored callbacks", "", perform("events"));
        Script.takeCalls();
    }

    private static void googleOutcome() {
        activity.setGoogleSignInResult(false);
        check("failed sign-in", "1||", perform("googleResult"));
        activity.setGoogleSignInResult(true);
        check("signed in after a failure", "2||", perform("googleResult"));
        activity.setGoogleSignInToken("g-token");
        activity.setGoogleSignInStatus("signed in ü");
        check("token and status", "2|g-token|signed in ü", perform("googleResult"));
        activity.setGoogleSignInToken(null);
        check("null token", "2||signed in ü", perform("googleResult"));

        activity.setGoogleSignInResult(false);
        Script.answer("showGoogleSignIn", true);
        check("retry starts", "true", perform("showGoogleSignIn"));
        check("retry forgets the failure", "0||", perform("googleResult"));
        activity.setGoogleSignInToken("g2");
        activity.setGoogleSignInResult(true);
        check("retry succeeds", "2|g2|", perform("googleResult"));
        Script.takeCalls();
    }

    private static void releaseMemory() {
        perform("addTexture", "cards/a.png");
        check("textures before", "2", perform("addTexture", "cards/b.png"));
        perform("takeLog");
        activity.releaseMemory(15);
        check("textures after releaseMemory", "0", perform("textureCount"));
        checkLogged("releaseMemory", "warning Request to release memory at level 15!");
    }

    private static void javaExceptions() {
        String[][] failing = {
            {"getTimezone", "getTimezone", ""},
            {"accessToken", "accessToken", ""},
            {"isLoggedIn", "isLoggedIn", "false"},
            {"getPhysicalMemoryMB", "getPhysicalMemoryMB", "0"},
            {"showGoogleSignIn", "getContext", "false"},
            {"isGoogleConnected", "getGoogleApiClientIsConnected", "false"},
            {"setToken", "setToken", "false"},
        };
        Script.answer("getTimezone", "UTC");
        Script.answer("getPhysicalMemoryMB", 512);
        perform("takeLog");
        for (String[] method : failing) {
            Script.fail(method[1]);
            check(method[0] + " when Java throws", method[2], perform(method[0], "t"));
            checkLogged(method[0] + " exception", "java.lang.IllegalStateException: scripted failure in " + method[1]);
        }
        check("a call after an exception", "UTC", perform("getTimezone"));
        check("a number after an exception", "512", perform("getPhysicalMemoryMB"));
        Script.takeCalls();
    }

    private static void missingActivity() {
        perform("takeLog");
        Script.answer("getContext", null);
        check("no activity", "false", perform("showGoogleSignIn"));
        checkLogged("no activity", "no running activity for io/qelp/vantrygame/AppActivity.showGoogleSignIn");
        Script.answer("getContext", new Context());
        check("a context that is not the activity", "false", perform("isGoogleConnected"));
        checkLogged("not the activity", "the object is not a io/qelp/vantrygame/AppActivity");
        Script.answer("getContext", activity);
        Script.takeCalls();
    }

    private static void missingLookups() {
        perform("takeLog");
        check("missing class, method and signature", "false false false", perform("missingLookups"));
        checkLogged("lookups", "NoClassDefFoundError: io/qelp/vantrygame/NoSuchHelper",
                "NoSuchMethodError: noSuchMethod", "NoSuchMethodError: static Lio/qelp/vantrygame/PlatformHelper;.getTimezone()I");
    }

    private static void unattachedThread() {
        Script.answer("getTimezone", "Asia/Tokyo");
        check("a call from a new native thread", "Asia/Tokyo", perform("getTimezoneOnNewThread"));
    }
}
