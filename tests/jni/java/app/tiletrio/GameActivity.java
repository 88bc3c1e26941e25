package app.tiletrio;

// A stand-in for the app's host activity in the JNI test: the seven commands the game sends to
// its plugin. Each command is echoed to the test's "JavaEcho" object (its name and argument),
// then answered the way the plugin answers, through the native way back into the game.
public class GameActivity {
    public static GameActivity currentActivity = new GameActivity();

    static native void sendMessage(String target, String method, String arg);

    // Prices with a euro sign and a coin emoji (outside the basic plane: a surrogate pair).
    static final String PRODUCTS = "[{\"productKey\":\"qv_1000_coins\",\"productPrice\":\"1,99 \u20ac\"},"
            + "{\"productKey\":\"qv_mega_bundle\",\"productPrice\":\"\uD83E\uDE99 19.99\"}]";

    private static void echo(String method, String arg) {
        sendMessage("JavaEcho", method, arg);
    }

    private static void answer(String method, String arg) {
        sendMessage("AndroidUtils", method, arg);
    }

    public void initIronSource() {
        echo("initIronSource()", null);
        answer("LoadInterADCb", null);
        answer("RewardADLoadFinish", null);
    }

    public void BuyProduct(String id) {
        echo("BuyProduct(String)", id);
        if (id.equals("queryAll")) {
            answer("AllProduct", PRODUCTS);
        } else if (id.equals("throw")) {
            throw new IllegalStateException("the store is closed");
        } else {
            answer(id.startsWith("qv_") ? "BuySuccess" : "BuyFail", id);
        }
    }

    public void ShowInterAD() {
        echo("ShowInterAD()", null);
        answer("CloseInterstitialAd", null);
    }

    public void PreLoadInterAD() {
        echo("PreLoadInterAD()", null);
        answer("LoadInterADCb", null);
    }

    public void ShowRewardedAd() {
        echo("ShowRewardedAd()", null);
        answer("ShowRewardedAdCb", "0");
        answer("RewardADCb", "coins");
    }

    public void PreLoadRewardAD() {
        echo("PreLoadRewardAD()", null);
        answer("RewardADLoadFinish", null);
    }

    public void RequestBanner() {
        echo("RequestBanner()", null);
    }
}
