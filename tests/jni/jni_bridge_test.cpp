// The JNI interop in a real JVM, started in this process: the game's services talk to a Java
// stand-in of the host activity (compiled with javac at build time), and every command and every
// answer crosses the boundary with its text intact.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef TILETRIO_JAVA_CLASSES

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "../monetisation/MonetisationFixture.h"
#include "platform/android/jni/JniInterop.h"

namespace {

using monetisationtest::ADS;
using monetisationtest::IAP;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Everything the JVM prints (its warnings included) goes here instead of the terminal.
std::string& JvmOutput() {
    static std::string out;
    return out;
}

jint JNICALL CaptureJvmOutput(FILE*, const char* format, va_list args) {
    char buffer[2048];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n > 0) JvmOutput().append(buffer, std::min<size_t>(size_t(n), sizeof buffer - 1));
    return n;
}

// One JVM per process (JNI allows no second one); it lives until the process ends.
JavaVM* TestVm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + TILETRIO_JAVA_CLASSES;
        JavaVMOption options[] = {
            {classPath.data(), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},  // every misuse of JNI is reported
            {const_cast<char*>("-Xrs"), nullptr},         // leave the process's signals alone
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureJvmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = std::size(options);
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return (JavaVM*)nullptr;
        return created;
    }();
    return vm;
}

// Records what the stand-in echoes: "method(signature)" and the argument.
struct Echo : eng::Component, eng::JavaMessageReceiver {
    std::vector<std::pair<std::string, std::string>> calls;
    void OnJavaMessage(std::string_view method, const std::string& arg) override {
        calls.emplace_back(method, arg);
    }
};

class JniBridge : public ::testing::Test {
  protected:
    void SetUp() override {
        JavaVM* vm = TestVm();
        ASSERT_NE(vm, nullptr) << "the JVM did not start:\n" << JvmOutput();
        ASSERT_TRUE(eng::InstallJniInterop(vm));
        eng::Log::SetEnabled(false);
        eng::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
        eng::ConnectJavaInterop(engine);
        echo = &engine.CreateObject("JavaEcho").AddComponent<Echo>();
        CreateMonetisationServices(engine);
        Frames(2);
    }
    void TearDown() override {
        EXPECT_EQ(JvmOutput().find("WARNING"), std::string::npos) << "checked JNI found a misuse:\n"
                                                                  << JvmOutput().substr(0, 2000);
        JvmOutput().clear();
        // The services' Java objects are released while the VM is still there.
        if (eng::GameObject* bridge = engine.Find("AndroidUtils")) engine.DestroyImmediate(*bridge);
        eng::JavaInterop::Install(nullptr);
        eng::JavaMessages::Clear();
        eng::Log::SetSink(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0 / 60);
    }
    std::vector<std::pair<std::string, std::string>> Echoed() {
        auto out = std::move(echo->calls);
        echo->calls.clear();
        return out;
    }

    boardtest::ConfigScope config;
    eng::Engine engine;
    Echo* echo = nullptr;
    std::vector<std::string> log;
};

using Call = std::pair<std::string, std::string>;

TEST_F(JniBridge, EveryCommandArrivesAndEveryAnswerReachesTheBridge) {
    AndroidUtils& bridge = *AndroidUtils::instance;
    EXPECT_THAT(Echoed(),
                ElementsAre(Call{"BuyProduct(String)", "queryAll"}, Call{"initIronSource()", ""}));
    EXPECT_EQ(bridge.GetLocalPrice("qv_1000_coins"), "1,99 \u20ac");
    EXPECT_EQ(bridge.GetLocalPrice("qv_mega_bundle"), "\U0001FA99 19.99");
    EXPECT_TRUE(bridge.IsLoadInterAd());
    EXPECT_TRUE(bridge.IsLoadReward());

    std::vector<ADS> inter, video;
    AdmobManager::instance->ShowInterstitialAd_CallBack([&](ADS s) { inter.push_back(s); });
    bridge.PreLoadInterAD();
    AdmobManager::instance->ShowRewardAd_CallBack([&](ADS s) { video.push_back(s); }, "jni", 1);
    AdmobManager::instance->Request_Banner();
    std::vector<std::pair<std::string, IAP>> bought;
    auto record = [&](const std::string& key, IAP s) { bought.emplace_back(key, s); };
    PurchaserManager::instance->BuyConsumable(Config::IAP_ID::qv_remove_ads, record);
    const std::string gift =
        "gift \u00e9\u00e8 \u20ac \U0001F381";  // accents, euro, a parcel emoji
    bridge.BuyProduct(gift);
    Frames(1);
    EXPECT_THAT(Echoed(), ElementsAre(Call{"ShowInterAD()", ""}, Call{"PreLoadInterAD()", ""},
                                      Call{"ShowRewardedAd()", ""}, Call{"RequestBanner()", ""},
                                      Call{"BuyProduct(String)", "qv_remove_ads"},
                                      Call{"BuyProduct(String)", gift}));
    EXPECT_THAT(inter, ElementsAre(ADS::SUCCESS));
    EXPECT_THAT(video, ElementsAre(ADS::SUCCESS));
    EXPECT_TRUE(bridge.IsLoadInterAd()) << "LoadInterADCb after the preload";
    EXPECT_THAT(bought, ElementsAre(std::pair{std::string("qv_remove_ads"), IAP::SUCCESS},
                                    std::pair{gift, IAP::FAIL}));
    // RewardADCb used the video up and asked for the next, which the stand-in loads at once.
    EXPECT_FALSE(bridge.IsLoadReward());
    Frames(1);
    EXPECT_THAT(Echoed(), ElementsAre(Call{"PreLoadRewardAD()", ""}));
    EXPECT_TRUE(bridge.IsLoadReward());
}

TEST_F(JniBridge, AJavaExceptionOrAMissingMethodIsLoggedAndClearedAndTheNextCallWorks) {
    AndroidUtils& bridge = *AndroidUtils::instance;
    Echoed();
    log.clear();
    bridge.BuyProduct("throw");
    bridge.androidObj->Call("NoSuchCommand");
    bridge.androidObj->Call("RequestBanner", "an argument it does not take");
    bridge.RequestBanner();
    Frames(1);
    EXPECT_THAT(Echoed(),
                ElementsAre(Call{"BuyProduct(String)", "throw"}, Call{"RequestBanner()", ""}));
    ASSERT_EQ(log.size(), 3u) << ::testing::PrintToString(log);
    EXPECT_THAT(log[0], HasSubstr("IllegalStateException: the store is closed"));
    EXPECT_THAT(log[1], HasSubstr("NoSuchCommand"));
    EXPECT_THAT(log[2], HasSubstr("RequestBanner"));
    EXPECT_EQ(eng::JavaInterop::Current()->FindClass("app/tiletrio/Missing"), nullptr);
}

TEST_F(JniBridge, ManyCallsLeaveNoLocalReferenceBehind) {
    // Local references made outside a native method stay until the thread detaches; checked JNI
    // warns once a frame holds more than its capacity. Ten thousand calls must not get there.
    Echoed();
    for (int i = 0; i < 10000; ++i) AndroidUtils::instance->BuyProduct("qv_piggy_bank");
    Frames(1);
    EXPECT_EQ(Echoed().size(), 10000u);
}

}  // namespace

#else

TEST(JniBridge, NeedsAJdk) {
    GTEST_SKIP() << "no JDK installed (jni.h, libjvm, javac): the JNI round trip is not tested; "
                    "install default-jdk-headless";
}

#endif
