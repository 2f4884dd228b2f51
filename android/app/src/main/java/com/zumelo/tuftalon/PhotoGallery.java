package com.zumelo.tuftalon;

import android.Manifest;
import android.app.Activity;
import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.pm.PackageManager;
import android.media.MediaScannerConnection;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;
import android.provider.MediaStore;
import android.util.Log;
import android.widget.Toast;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.Files;
import java.text.SimpleDateFormat;
import java.util.Date;
import java.util.Locale;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * Copies the game's photo into the device gallery, as the desktop host copies it into the
 * pictures folder (src/host/gallery_copy.h): a new picture "Tuftalon_YYYYMMDD_HHMMSS.png" in
 * Pictures/Tuftalon each time, never over an earlier one. The photo is read once, whole, on a
 * worker thread, so the game may write its next photo meanwhile.
 *
 * <p>From Android 10 on the copy goes through MediaStore and needs no permission; it stays
 * hidden from other apps ("pending") until it is whole, and a failed copy is removed. Android
 * 9 writes the file itself, which needs the storage permission: the first copy asks for it
 * and runs once it is granted.
 */
final class PhotoGallery {

    private static final String TAG = "tuftalon";
    private static final String FOLDER = "Tuftalon";
    /** Our own code for the permission request; SDL's requests use others. */
    private static final int STORAGE_PERMISSION_REQUEST = 0x7475;

    private final Activity activity;
    private final ExecutorService worker = Executors.newSingleThreadExecutor();
    /** The copy that waits for the storage permission (Android 9); UI thread only. */
    private File waitingForPermission;

    PhotoGallery(Activity activity) {
        this.activity = activity;
    }

    /** Any thread. */
    void copy(File photo) {
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.Q && !mayWriteStorage()) {
            activity.runOnUiThread(() -> {
                waitingForPermission = photo;
                activity.requestPermissions(
                        new String[] {Manifest.permission.WRITE_EXTERNAL_STORAGE},
                        STORAGE_PERMISSION_REQUEST);
            });
            return;
        }
        worker.execute(() -> copyNow(photo));
    }

    /** UI thread. True when the answer was for our request. */
    boolean onPermissionsResult(int requestCode, int[] grantResults) {
        if (requestCode != STORAGE_PERMISSION_REQUEST) {
            return false;
        }
        File photo = waitingForPermission;
        waitingForPermission = null;
        boolean granted =
                grantResults.length > 0 && grantResults[0] == PackageManager.PERMISSION_GRANTED;
        if (photo != null && granted) {
            worker.execute(() -> copyNow(photo));
        } else if (photo != null) {
            Log.w(TAG, "gallery: storage permission refused, photo not copied");
        }
        return true;
    }

    void close() {
        // A copy under way finishes; nothing new starts.
        worker.shutdown();
    }

    private boolean mayWriteStorage() {
        return activity.checkSelfPermission(Manifest.permission.WRITE_EXTERNAL_STORAGE)
                == PackageManager.PERMISSION_GRANTED;
    }

    private void copyNow(File photo) {
        byte[] bytes;
        try {
            bytes = Files.readAllBytes(photo.toPath());
        } catch (IOException e) {
            Log.w(TAG, "gallery: cannot read " + photo + ": " + e.getMessage());
            return;
        }
        String name = "Tuftalon_"
                + new SimpleDateFormat("yyyyMMdd_HHmmss", Locale.US).format(new Date());
        try {
            if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.Q) {
                insertIntoMediaStore(name + ".png", bytes);
            } else {
                writeIntoPicturesFolder(name, bytes);
            }
        } catch (IOException e) {
            Log.w(TAG, "gallery: photo not copied: " + e.getMessage());
        }
    }

    private void insertIntoMediaStore(String displayName, byte[] bytes) throws IOException {
        ContentResolver resolver = activity.getContentResolver();
        ContentValues values = new ContentValues();
        values.put(MediaStore.Images.Media.DISPLAY_NAME, displayName);
        values.put(MediaStore.Images.Media.MIME_TYPE, "image/png");
        values.put(MediaStore.Images.Media.RELATIVE_PATH,
                Environment.DIRECTORY_PICTURES + "/" + FOLDER);
        values.put(MediaStore.Images.Media.IS_PENDING, 1);
        Uri collection = MediaStore.Images.Media.getContentUri(MediaStore.VOLUME_EXTERNAL_PRIMARY);
        // MediaStore gives a taken name a number of its own, so no earlier photo is replaced.
        Uri item = resolver.insert(collection, values);
        if (item == null) {
            throw new IOException("the gallery refused a new picture");
        }
        try (OutputStream out = resolver.openOutputStream(item)) {
            if (out == null) {
                throw new IOException("the gallery gave no stream to write");
            }
            out.write(bytes);
        } catch (IOException e) {
            resolver.delete(item, null, null);
            throw e;
        }
        values.clear();
        values.put(MediaStore.Images.Media.IS_PENDING, 0);
        resolver.update(item, values, null, null);
        Log.i(TAG, "gallery: photo copied as " + displayName);
        tellSaved();
    }

    @SuppressWarnings("deprecation") // the public pictures folder is how Android 9 does it
    private void writeIntoPicturesFolder(String baseName, byte[] bytes) throws IOException {
        File folder = new File(
                Environment.getExternalStoragePublicDirectory(Environment.DIRECTORY_PICTURES),
                FOLDER);
        if (!folder.isDirectory() && !folder.mkdirs()) {
            throw new IOException("cannot make " + folder);
        }
        File target = new File(folder, baseName + ".png");
        for (int n = 2; target.exists(); n++) {
            target = new File(folder, baseName + "_" + n + ".png");
        }
        // Written under a temporary name, so the gallery never lists half a picture.
        File temporary = new File(folder, "." + target.getName() + ".part");
        try (FileOutputStream out = new FileOutputStream(temporary)) {
            out.write(bytes);
            out.getFD().sync();
        } catch (IOException e) {
            temporary.delete();
            throw e;
        }
        if (!temporary.renameTo(target)) {
            temporary.delete();
            throw new IOException("cannot name the picture " + target.getName());
        }
        MediaScannerConnection.scanFile(
                activity, new String[] {target.getPath()}, new String[] {"image/png"}, null);
        Log.i(TAG, "gallery: photo copied as " + target);
        tellSaved();
    }

    /**
     * The photo frame closes the same way whether the player saved or not, so the player learns
     * that the photo is in the gallery from us, once it really is (the desktop host shows the
     * same words).
     */
    private void tellSaved() {
        activity.runOnUiThread(
                () -> Toast.makeText(activity, "Saved to your pictures", Toast.LENGTH_SHORT).show());
    }
}
