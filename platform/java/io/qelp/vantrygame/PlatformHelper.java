package io.qelp.vantrygame;

import io.qelp.vantrygame.harness.Script;

/** Stand-in for the platform helper: device facts, e-mail and the protected token. */
public class PlatformHelper {
    public static String getVersionName() {
        return (String) Script.value("getVersionName");
    }

    public static String getTimezone() {
        return (String) Script.value("getTimezone");
    }

    public static String getCountryCode() {
        return (String) Script.value("getCountryCode");
    }

    public static String getUUID() {
        return (String) Script.value("getUUID");
    }

    public static String getDeviceModel() {
        return (String) Script.value("getDeviceModel");
    }

    public static String getDeviceID() {
        return (String) Script.value("getDeviceID");
    }

    public static int getPhysicalMemoryMB() {
        Object megabytes = Script.value("getPhysicalMemoryMB");
        return megabytes == null ? 0 : (Integer) megabytes;
    }

    public static boolean startEmail(String recipient, String subject, String attachmentPath) {
        return Script.bool("startEmail", recipient, subject, attachmentPath);
    }

    public static String getToken() {
        return (String) Script.value("getToken");
    }

    public static void setToken(String token) {
        Script.value("setToken", token);
    }
}
