package com.zumelo.tuftalon;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The app's one activity. SDL's activity (from SDL's source release, see android/deps) makes
 * the surface, turns touches, the back button and pausing into SDL events, and runs the
 * native game, libtuftalon.so's SDL_main, on a thread of its own: the game's thread. This
 * class adds what is the host's: the answers to the game's bridge messages.
 */
public final class TuftalonActivity extends SDLActivity {

    private HostMessages host;

    /** SDL loads these in order and calls SDL_main in the last one. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "tuftalon"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before SDL starts the game, whose first frames already send messages.
        host = new HostMessages(this);
        AndroidNDKHelper.setMessageHandler(host);
        super.onCreate(savedInstanceState);
    }

    @Override
    public void onRequestPermissionsResult(
            int requestCode, String[] permissions, int[] grantResults) {
        if (!host.onPermissionsResult(requestCode, grantResults)) {
            super.onRequestPermissionsResult(requestCode, permissions, grantResults);
        }
    }

    @Override
    protected void onDestroy() {
        AndroidNDKHelper.setMessageHandler(null);
        // SDL asks the game to quit and waits for its thread here.
        super.onDestroy();
        host.close();
        // The native game's services live once per process, as on the desktop: a new
        // activity must find a fresh process rather than a game that has already ended.
        if (isFinishing()) {
            System.exit(0);
        }
    }
}
