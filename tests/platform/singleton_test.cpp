// Singleton components: the place is claimed and cleared by the base, whatever the derived
// class's own hooks do.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Singleton.h"

using namespace eng;

namespace {

// Its own Awake and OnDestroy do other work and never touch `instance`; both see it as theirs.
struct Service : Singleton<Service> {
    bool awakeSawItself = false, destroySawItself = false;
    bool* destroyed = nullptr;
    void Awake() override { awakeSawItself = instance == this; }
    void OnDestroy() override {
        destroySawItself = instance == this;
        if (destroyed) *destroyed = destroySawItself;
    }
};
struct Popup : Singleton<Popup, Claim::Created> {};
struct Gateway : Singleton<Gateway, Claim::AwakeFirst> {};

void DestroyNow(Engine& e, GameObject& go) {
    e.Destroy(go);
    e.Tick(1.0 / 60);
}

TEST(Singleton, ClaimedBeforeTheDerivedAwakeAndClearedAfterItsOnDestroy) {
    Engine e;
    GameObject& first = e.CreateObject("first");
    Service& a = first.AddComponent<Service>();
    EXPECT_TRUE(a.awakeSawItself);
    EXPECT_EQ(Service::instance, &a);
    // A later copy takes the place; the earlier one going leaves it there.
    GameObject& second = e.CreateObject("second");
    Service& b = second.AddComponent<Service>();
    EXPECT_EQ(Service::instance, &b);
    DestroyNow(e, first);
    EXPECT_EQ(Service::instance, &b);
    bool destroySawItself = false;
    b.destroyed = &destroySawItself;
    DestroyNow(e, second);
    EXPECT_TRUE(destroySawItself);
    EXPECT_EQ(Service::instance, nullptr);
}

TEST(Singleton, APopupBuiltInactiveIsReachedAtOnceAndClearedThoughItNeverAwoke) {
    Engine e;
    GameObject& go = e.CreateObject("popup");
    go.SetActive(false);
    Popup& p = go.AddComponent<Popup>();
    EXPECT_EQ(Popup::instance, &p);
    DestroyNow(e, go);
    EXPECT_EQ(Popup::instance, nullptr);
}

TEST(Singleton, AServiceThatKeepsTheFirstCopyIsNeitherReplacedNorClearedByALaterOne) {
    Engine e;
    GameObject& first = e.CreateObject("first");
    Gateway& a = first.AddComponent<Gateway>();
    GameObject& second = e.CreateObject("second");
    second.AddComponent<Gateway>();
    EXPECT_EQ(Gateway::instance, &a);
    DestroyNow(e, second);
    EXPECT_EQ(Gateway::instance, &a);
    DestroyNow(e, first);
    EXPECT_EQ(Gateway::instance, nullptr);
}

}  // namespace
