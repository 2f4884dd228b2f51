package com.zumelo.tuftalon;

import android.app.Activity;
import android.util.Log;

import org.json.JSONException;
import org.json.JSONObject;

import java.io.File;

/**
 * The host's answers to the game's bridge messages (android/PLATFORM.md, "Bridge messages";
 * the desktop host in src/host is the reference). Called on the game's thread, so nothing
 * here blocks: the gallery copy runs on a worker of its own.
 *
 * <p>No ad network is linked in yet. Until one is, there is no banner (its height is 0) and
 * no interstitial (closed at once, so the game's ad-loading overlay never waits for one).
 */
final class HostMessages implements AndroidNDKHelper.MessageHandler {

    private static final String TAG = "tuftalon";
    /** The photo the game writes into its writable folder, the app's files folder. */
    private static final String PHOTO_FILE = "GalleryImageName.png";

    private final File filesFolder;
    private final PhotoGallery gallery;

    HostMessages(Activity activity) {
        filesFolder = activity.getFilesDir();
        gallery = new PhotoGallery(activity);
    }

    @Override
    public void onCppMessage(String json) {
        String name;
        JSONObject params;
        try {
            JSONObject envelope = new JSONObject(json);
            name = envelope.getString("calling_method_name");
            params = envelope.optJSONObject("calling_method_params");
        } catch (JSONException e) {
            Log.w(TAG, "bridge: message from the game is not an envelope: " + e.getMessage());
            return;
        }
        switch (name) {
            case "loadAdMobBanner":
                if (params != null && params.has("bundleid")) {
                    answer("returnFromBanner", "bundleid", "0");
                }
                break;
            case "loadAdMobInterstitial":
                answer("onCloseReturn");
                break;
            case "requestAdMobInterstitial":
            case "showAd":
            case "hideAd":
                break;
            case "savePhoto":
                gallery.copy(new File(filesFolder, PHOTO_FILE));
                break;
            default:
                Log.w(TAG, "bridge: unknown message \"" + name + "\" ignored");
        }
    }

    /** True when the answer was for a permission this host asked for. */
    boolean onPermissionsResult(int requestCode, int[] grantResults) {
        return gallery.onPermissionsResult(requestCode, grantResults);
    }

    void close() {
        gallery.close();
    }

    private static void answer(String name, String... params) {
        AndroidNDKHelper.SendMessageToCpp(AndroidNDKHelper.envelope(name, params));
    }
}
