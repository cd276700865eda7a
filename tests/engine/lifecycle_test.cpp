// Scene objects, components, hooks, handles and scenes.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/EngineOnlyFixture.h"

using namespace engine;
using lexora::testing::EngineOnlyTest;
using lexora::testing::LogCapture;

namespace {

// Steps an engine through counted frames and checks which hooks components receive and in what
// order, along with handles, lookups, the object tree, scene changes and frame time. Recorder
// writes its hooks to the journal this pointer leads to, and the fixture aims it at its own list
// for the length of a test. Take hands over the lines and empties the list, so a check sees what
// happened since the last one. Awake, OnEnable and OnDisable show up straight after the call that
// causes them, while Start and the updates need Frames.
std::vector<std::string>* gJournal = nullptr;

// Writes every hook it receives into the journal as "<tag>.<hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Updates are counted in any case but logged on request, so tests about other hooks need
        // not list a line for every frame.
        ++updates;
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    int updates = 0;
    bool logUpdates = false;

private:
    void Note(const char* hook) {
        // The fixture's destructor clears the pointer before its base class is torn down, so a
        // hook fired during that teardown finds null here and its line is dropped.
        if (gJournal) gJournal->push_back(tag_ + "." + hook);
    }
    std::string tag_;
};

// Fails in every frame, to show what the engine does with an exception that leaves a hook.
class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("update failed"); }
};

class LifecycleTest : public EngineOnlyTest {
protected:
    LifecycleTest() { gJournal = &journal; }
    // Runs before the journal member is destroyed, so no recorder is left with a pointer to a dead
    // list.
    ~LifecycleTest() override { gJournal = nullptr; }
    // Exchanging with an empty list returns the lines and clears the journal in one step; a call
    // whose result is ignored just discards the lines so far.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderAcrossActivation) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent on an active object.
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    r->logUpdates = true;
    Frames(1);
    // Start waits for the first frame and comes ahead of that frame's Update.
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));

    go->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"a.OnDisable"}));
    Frames(2);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    Frames(1);
    // Start runs once only.
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Update", "a.LateUpdate"}));

    Destroy(go);
    // The handle reads as empty right after Destroy, although the hooks follow in the next frame.
    // That frame gives the object no further Update, even with logging on.
    EXPECT_FALSE(Handle<GameObject>(go));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child is active itself, but an inactive parent makes it inactive in the hierarchy, which
    // is what holds back Awake.
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
    // A disabled component awakes but gets no OnEnable and no Start until enabled.
    GameObject* other = GameObject::Create("O");
    auto* r = other->AddComponent<Recorder>("o");
    Take();
    r->SetEnabled(false);
    Frames(1);
    // The recorder "o" was disabled before its first frame, so its Start stays pending. The line
    // from "c" is its own Start, due in the first frame since its parent was activated.
    EXPECT_EQ(Take(), (Lines{"o.OnDisable", "c.Start"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"o.OnEnable", "o.Start"}));
}

TEST_F(LifecycleTest, ActivationMidFrameStartsBeforeFirstUpdateNextFrame) {
    // Flips its target between active and inactive on each Update, so activation happens in the
    // middle of a frame.
    class Activator : public Component {
    public:
        GameObject* target = nullptr;
        void Update() override { target->SetActive(!target->ActiveSelf()); }
    };
    GameObject* target = GameObject::Create("T");
    target->SetActive(false);
    auto* rec = target->AddComponent<Recorder>("t");
    rec->logUpdates = true;
    GameObject* driver = GameObject::Create("D");
    driver->AddComponent<Activator>()->target = target;
    Frames(1);  // driver starts and activates the target during Update
    // The target wakes inside the driver's Update but gets neither Start nor Update in that frame;
    // both wait for the next one.
    EXPECT_EQ(Take(), (Lines{"t.Awake", "t.OnEnable"}));
    Frames(1);  // target starts; driver deactivates it again in the same frame
    // The target updates before the driver switches it off, so OnDisable comes last and LateUpdate
    // is missing.
    EXPECT_EQ(Take(), (Lines{"t.Start", "t.Update", "t.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyedObjectsReadAsAbsentAtOnce) {
    GameObject* go = GameObject::Create("A");
    GameObject* child = GameObject::Create("B", go);
    auto* comp = child->AddComponent<Recorder>("b");
    Handle<GameObject> hGo(go), hChild(child);
    Handle<Recorder> hComp(comp);
    // A handle converted to the base type must follow the same component and turn empty along with
    // the original.
    Handle<Component> hBase = hComp;
    // Destroying the parent takes the child and the child's component with it, so four handles go
    // empty from one call.
    Destroy(go);
    EXPECT_FALSE(hGo);
    EXPECT_FALSE(hChild);
    EXPECT_FALSE(hComp);
    EXPECT_FALSE(hBase);
    EXPECT_TRUE(hComp == nullptr);
    // Going through an empty handle throws, while Get returns null, so code that expects an absent
    // object should ask with Get or a bool test.
    EXPECT_THROW(hComp->updates++, MissingReferenceException);
    EXPECT_EQ(hComp.Get(), nullptr);
    Frames(1);
    EXPECT_FALSE(hGo);
    EXPECT_EQ(GameObject::Find("A"), nullptr);

    // A single component can go while its object stays.
    GameObject* keep = GameObject::Create("K");
    auto* a = keep->AddComponent<Recorder>("k");
    Take();
    DestroyImmediate(a);
    // DestroyImmediate runs both hooks inside the call; no frame is needed before reading the
    // journal.
    EXPECT_EQ(Take(), (Lines{"k.OnDisable", "k.OnDestroy"}));
    EXPECT_EQ(keep->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Handle<GameObject>(keep));
}

TEST_F(LifecycleTest, ComponentRemovingItselfInAwakeIsGoneAtOnce) {
    class SelfRemover : public Component {
    public:
        // Removes the component while AddComponent is still running its hooks, so the engine must
        // check that it still exists before going on to OnEnable.
        void Awake() override { DestroyImmediate(this); }
        void OnEnable() override { ADD_FAILURE() << "enabled after removal"; }
    };
    GameObject* go = GameObject::Create("S");
    auto* c = go->AddComponent<SelfRemover>();
    // The returned pointer is put into a handle and compared, not followed, because the component
    // is gone by the time AddComponent returns.
    EXPECT_FALSE(Handle<SelfRemover>(c));
    EXPECT_EQ(go->GetComponent<SelfRemover>(), nullptr);
    // One more frame shows that a pending Start does not bring the removed component back into
    // play.
    Frames(1);
    EXPECT_TRUE(Handle<GameObject>(go));
}

TEST_F(LifecycleTest, LookupsByPathNameTagAndType) {
    GameObject* app = GameObject::Create("GApplication");
    GameObject* screen = GameObject::Create("LaunchScreen", app);
    GameObject* canvas = GameObject::Create("UICanvas", screen);
    GameObject* notice = GameObject::Create("UINotice", canvas);
    notice->AddComponent<Recorder>("n");
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    // A path given to FindChild starts below the object it is called on, whereas GetPath includes
    // the topmost name.
    EXPECT_EQ(app->FindChild("LaunchScreen/UICanvas/UINotice"), notice);
    EXPECT_EQ(app->FindChild("LaunchScreen/Missing"), nullptr);
    EXPECT_EQ(notice->GetPath(), "GApplication/LaunchScreen/UICanvas/UINotice");
    EXPECT_EQ(GameObject::Find("UINotice"), notice);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), cam);
    EXPECT_EQ(app->GetComponentInChildren<Recorder>(), notice->GetComponent<Recorder>());
    EXPECT_EQ(FindObjectOfType<Recorder>(), notice->GetComponent<Recorder>());
    // The notice stays active itself, but its inactive parent hides it from the searches by type
    // and by name. Passing true to GetComponentsInChildren includes such objects.
    canvas->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(app->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(app->GetComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_EQ(GameObject::Find("UINotice"), nullptr);
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    // An index past the end is taken as the last place. The order was c, b, a and becomes c, a, b,
    // so b reports 2.
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->SiblingIndex(), 2);

    root->SetLocalPosition({10, 0, 0});
    root->SetLocalScale({2, 2, 2});
    a->SetLocalPosition({1, 1, 0});
    // The parent's scale applies before its position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(a->Position(), Vec3(12, 2, 0));
    GameObject* other = GameObject::Create("other");
    a->SetParent(other, true);
    EXPECT_EQ(a->Position(), Vec3(12, 2, 0));
    // With true the world placement is kept, so the scale of 2 that came from the old parent moves
    // into the object's own local scale.
    EXPECT_EQ(a->LocalScale(), Vec3(2, 2, 2));
    b->SetParent(other, false);
    // With false the local values are kept: b had a local position of zero and so jumps from x =
    // 10 to its new parent's origin.
    EXPECT_EQ(b->Position(), Vec3(0, 0, 0));
}

TEST_F(LifecycleTest, ExceptionInHookIsLoggedAndFrameContinues) {
    LogCapture log;
    // The failing object is created first, so its exception arises before the healthy one has its
    // turn in the frame.
    GameObject::Create("bad")->AddComponent<Thrower>();
    auto* good = GameObject::Create("good")->AddComponent<Recorder>("g");
    Frames(3);
    EXPECT_EQ(good->updates, 3);
    auto exceptions = log.Of(LogType::Exception);
    ASSERT_EQ(exceptions.size(), 3u);
    // The log text is the exception's type name followed by its message, once for each of the
    // three frames.
    EXPECT_EQ(exceptions[0], "std::runtime_error: update failed");
}

TEST_F(LifecycleTest, SceneLoadIsDeferredAndKeepsSurvivors) {
    // Registering stores the builder; the objects come into being when the scene is loaded.
    Eng().RegisterScene("One", [](Scene&) {
        GameObject::Create("first")->AddComponent<Recorder>("first");
        GameObject::Create("second")->AddComponent<Recorder>("second");
    });
    Eng().RegisterScene("Two", [](Scene&) { GameObject::Create("third")->AddComponent<Recorder>("third"); });
    Eng().LoadSceneNow("One");
    // Hooks of a built scene run after the builder, in creation order.
    EXPECT_EQ(Take(), (Lines{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>("keeper");
    DontDestroyOnLoad(keeper);
    Take();

    class Loader : public Component {
    public:
        void Update() override {
            // The request takes effect after the updates, so the old scene is still the current
            // one two lines further down. The flag keeps a second request from being made.
            if (!done) SceneManager::LoadScene("Two");
            done = true;
            EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");  // not yet
        }
        bool done = false;
    };
    GameObject::Find("first")->AddComponent<Loader>();
    Take();
    Frames(1);
    auto lines = Take();
    // Teardown runs newest first: disable hooks, then destroy hooks.
    Lines expected{"first.Start", "second.Start", "keeper.Start",
                   "second.OnDisable", "first.OnDisable", "second.OnDestroy", "first.OnDestroy",
                   "third.Awake", "third.OnEnable"};
    // The keeper shows a Start, this being its first frame, but no OnDisable, since it outlives
    // the change. The new scene's object is awake, yet its own Start waits for the next frame.
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Two");
    EXPECT_TRUE(Handle<GameObject>(keeper));
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(GameObject::Find("first"), nullptr);
}

TEST_F(LifecycleTest, ApplicationHooksAndShutdown) {
    GameObject::Create("A")->AddComponent<Recorder>("a");
    Take();
    Eng().EnterBackground();
    Eng().ReturnToForeground();
    // Leaving takes focus away before pausing, and coming back undoes this in reverse order.
    EXPECT_EQ(Take(), (Lines{"a.Focus(false)", "a.Pause(true)", "a.Pause(false)", "a.Focus(true)"}));
    Eng().Shutdown();
    // Quit reaches the component while it is still enabled; the disable and destroy hooks follow
    // within the same call.
    EXPECT_EQ(Take(), (Lines{"a.Quit", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, FrameTimeIsClampedAndScaled) {
    Time::SetTimeScale(0.5f);
    Frames(1, 0.1f);
    // The scale acts on the scaled delta alone: 0.1 * 0.5 = 0.05, while the unscaled one stays at
    // 0.1.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Frames(1, 10.0f);  // a long hitch delivers at most the maximum delta
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f);
    // The two frames add up in full, 0.1 + 10 = 10.1, although the second one's delta was cut to a
    // third of a second.
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 10.1, 1e-6);  // real time is not clamped
    EXPECT_EQ(Time::FrameCount(), 2);
}

}  // namespace
