package io.qelp.vantrygame;

import io.qelp.vantrygame.harness.Script;

/** Stand-in for the game's activity: Google sign-in, achievements, low-memory calls. */
public class AppActivity extends EngineActivity {
    public boolean showGoogleSignIn() {
        return Script.bool("showGoogleSignIn");
    }

    public boolean getGoogleApiClientIsConnected() {
        return Script.bool("getGoogleApiClientIsConnected");
    }

    public void showAchievements() {
        Script.value("showAchievements");
    }

    public void startGooglePlaySignin() {
        Script.value("startGooglePlaySignin");
    }

    public void unlockAchievement(String achievementId) {
        Script.value("unlockAchievement", achievementId);
    }

    public native void setGoogleSignInStatus(String status);

    public native void setGoogleSignInToken(String token);

    public native void setGoogleSignInResult(boolean ok);

    public native void releaseMemory(int level);
}
