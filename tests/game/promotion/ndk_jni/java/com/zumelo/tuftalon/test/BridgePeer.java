package com.zumelo.tuftalon.test;

import com.zumelo.tuftalon.AndroidNDKHelper;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * A test stand-in for the application's Java side: it records what the core sends and, for
 * chosen message names, answers or throws the way a faulty application might.
 */
public final class BridgePeer implements AndroidNDKHelper.MessageHandler {
    private static final List<String> received = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final List<String> throwing = new ArrayList<>();

    private BridgePeer() {}

    /** Installs the peer and loads the game's library, which hands the VM to the core. */
    public static void install() {
        AndroidNDKHelper.setMessageHandler(new BridgePeer());
        System.loadLibrary("tuftalon");
    }

    public static synchronized void reset() {
        received.clear();
        answers.clear();
        throwing.clear();
    }

    /** From now on a message named TRIGGER is answered with REPLY, from inside the call. */
    public static synchronized void answerWith(String trigger, String reply) {
        answers.put(trigger, reply);
    }

    public static synchronized void throwOn(String trigger) {
        throwing.add(trigger);
    }

    public static synchronized String[] takeReceived() {
        String[] out = received.toArray(new String[0]);
        received.clear();
        return out;
    }

    /** Sends JSON to the core from a thread of its own, as an ad network's callback would. */
    public static void sendFromThread(String json) throws InterruptedException {
        Thread t = new Thread(() -> AndroidNDKHelper.SendMessageToCpp(json));
        t.start();
        t.join();
    }

    public static String envelope(String name, String key, String value) {
        return key == null ? AndroidNDKHelper.envelope(name) : AndroidNDKHelper.envelope(name, key, value);
    }

    @Override
    public void onCppMessage(String json) {
        String reply = null;
        boolean fail = false;
        synchronized (BridgePeer.class) {
            received.add(json);
            for (Map.Entry<String, String> a : answers.entrySet()) {
                if (json.contains("\"calling_method_name\":\"" + a.getKey() + "\"")) {
                    reply = a.getValue();
                }
            }
            for (String t : throwing) {
                fail |= json.contains("\"calling_method_name\":\"" + t + "\"");
            }
        }
        if (fail) {
            throw new IllegalStateException("peer refuses " + json);
        }
        if (reply != null) {
            AndroidNDKHelper.SendMessageToCpp(reply);
        }
    }
}
