package com.zumelo.tuftalon;

/**
 * The Java half of the game's native bridge.
 *
 * <p>The native core sends one JSON envelope per message, {"calling_method_name": NAME} with an
 * optional object "calling_method_params" of texts, by calling {@link #RecieveCppMessage} on its
 * game thread. The application answers with envelopes of the same form through {@link
 * #SendMessageToCpp}; the core queues them for its game thread, so any thread may answer.
 *
 * <p>This class knows no ad network: the application installs a {@link MessageHandler} that
 * shows the banner and interstitial ads and copies the photo into the gallery.
 */
public final class AndroidNDKHelper {

    /** What the application does with the core's messages. */
    public interface MessageHandler {
        /** Called on the core's game thread; must not block it for long. */
        void onCppMessage(String json);
    }

    private static volatile MessageHandler handler;

    private AndroidNDKHelper() {}

    public static void setMessageHandler(MessageHandler newHandler) {
        handler = newHandler;
    }

    /** Called by the native core. The name (spelling included) is fixed by the core. */
    public static void RecieveCppMessage(String json) {
        MessageHandler current = handler;
        if (current != null) {
            current.onCppMessage(json);
        }
    }

    /** Sends one envelope to the native core. */
    public static void SendMessageToCpp(String json) {
        CPPNativeCallHandler(json);
    }

    /**
     * Builds an envelope. PARAMS are key and text pairs, e.g. envelope("returnFromBanner",
     * "bundleid", "150"); with none the envelope has no "calling_method_params".
     */
    public static String envelope(String name, String... params) {
        if (params.length % 2 != 0) {
            throw new IllegalArgumentException("params come in key and value pairs");
        }
        StringBuilder out = new StringBuilder("{\"calling_method_name\":");
        quote(out, name);
        if (params.length > 0) {
            out.append(",\"calling_method_params\":{");
            for (int i = 0; i < params.length; i += 2) {
                if (i > 0) {
                    out.append(',');
                }
                quote(out, params[i]);
                out.append(':');
                quote(out, params[i + 1]);
            }
            out.append('}');
        }
        return out.append('}').toString();
    }

    private static void quote(StringBuilder out, String text) {
        out.append('"');
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            switch (c) {
                case '"':
                    out.append("\\\"");
                    break;
                case '\\':
                    out.append("\\\\");
                    break;
                case '\n':
                    out.append("\\n");
                    break;
                case '\r':
                    out.append("\\r");
                    break;
                case '\t':
                    out.append("\\t");
                    break;
                default:
                    if (c < 0x20) {
                        out.append(String.format("\\u%04x", (int) c));
                    } else {
                        out.append(c);
                    }
            }
        }
        out.append('"');
    }

    private static native void CPPNativeCallHandler(String json);
}
