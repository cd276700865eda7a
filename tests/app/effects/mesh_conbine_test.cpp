// Mesh combining one material per frame, and the node search of the debugging component.
#include <gtest/gtest.h>

#include "app/effects/MeshConbine.h"
#include "support/EngineFixture.h"

using namespace lexora;
using lexora::testing::EngineTest;

namespace {

// Builds small scenes of one-triangle parts and merges them by material, stepping frames by hand
// to see when each merged object and the completion callback arrive. It then follows the merged
// objects through hiding, showing and resetting. The last test uses a plain object tree to check
// the order of the node search and the path text made from it.
class MeshConbineTest : public EngineTest {
protected:
    std::shared_ptr<engine::Material> Mat() { return std::make_shared<engine::Material>(); }
    engine::GameObject* Part(const char* name, engine::GameObject* parent, std::shared_ptr<engine::Material> m, float x) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->SetLocalPosition(engine::Vec3(x, 0, 0));
        auto mesh = std::make_shared<engine::Mesh>();
        // Each part is the same triangle, so only the part's x position tells the parts apart
        // after a merge.
        mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->triangles = {0, 1, 2};
        go->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
        go->AddComponent<engine::MeshRenderer>()->materials = {m};
        return go;
    }
};

TEST_F(MeshConbineTest, OneMergedObjectPerMaterialPerFrame) {
    auto* combiner = engine::GameObject::Create("Combiner")->AddComponent<MeshConbine>();
    engine::GameObject* scene = engine::GameObject::Create("Scene");
    auto a = Mat(), b = Mat(), c = Mat();
    engine::GameObject* a1 = Part("a1", scene, a, 0);
    Part("a2", scene, a, 10);
    Part("b1", scene, b, 20);
    Part("c1", scene, c, 30);
    auto* animator = scene->AddComponent<engine::Animator>();
    int completed = 0;
    // Three materials take the call itself and two frames. The callback needs one more frame, so
    // completed is still 0 when the third merged object exists.
    combiner->Merge(scene, [&] { ++completed; });
    EXPECT_FALSE(animator->Enabled());
    EXPECT_EQ(combiner->MergedObjects().size(), 1u);  // the first material at once
    Frames(1);
    EXPECT_EQ(combiner->MergedObjects().size(), 2u);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(combiner->MergedObjects().size(), 3u);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);  // after the third
    engine::GameObject* merged = combiner->MergedObjects()[0];
    EXPECT_EQ(merged->Name(), "Merge");
    EXPECT_EQ(merged->Parent(), combiner->gameObject());
    auto mesh = merged->GetComponent<engine::MeshFilter>()->sharedMesh;
    ASSERT_TRUE(mesh);
    // Material a is used by a1 and a2, with three vertices each.
    EXPECT_EQ(mesh->vertices.size(), 6u);
    EXPECT_EQ(mesh->indexFormat, engine::IndexFormat::UInt32);
    // Vertex 3 is the first one of a2: local x 0 moved by the part's position 10.
    EXPECT_FLOAT_EQ(mesh->vertices[3].x, 10);  // in world space
    // The indices of the second triangle are shifted by the three vertices before it; unshifted
    // they would draw a1 twice.
    EXPECT_EQ(mesh->triangles, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(a1->ActiveSelf());
    EXPECT_TRUE(merged->ActiveSelf());

    combiner->HideMerges();
    EXPECT_FALSE(merged->ActiveSelf());
    combiner->ShowMerges();
    EXPECT_TRUE(merged->ActiveSelf());
    EXPECT_FALSE(a1->ActiveSelf());  // merged parts stay hidden
    combiner->StartAnim();
    EXPECT_TRUE(animator->Enabled());

    // The handle can be asked after the object is destroyed, while the raw pointer may then only
    // be compared. No frame runs before the check, so InitCollections has to remove the merged
    // objects at once.
    engine::Handle<engine::GameObject> old(merged);
    combiner->InitCollections();
    EXPECT_FALSE(old);
    EXPECT_TRUE(combiner->MergedObjects().empty());
    engine::GameObject* again = engine::GameObject::Create("Again");
    // Material a was merged before the reset; using it again shows that no earlier grouping is
    // left over.
    Part("d1", again, a, 0);
    combiner->Merge(again, nullptr);
    ASSERT_EQ(combiner->MergedObjects().size(), 1u);
    EXPECT_NE(combiner->MergedObjects()[0], merged);
}

TEST_F(MeshConbineTest, NoChildrenCallsBackWithinTheCall) {
    auto* combiner = engine::GameObject::Create("Combiner")->AddComponent<MeshConbine>();
    engine::GameObject* lonely = engine::GameObject::Create("Lonely");
    int completed = 0;
    // With nothing to merge there is no frame to wait for, so the callback has already run when
    // Merge returns.
    combiner->Merge(lonely, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(combiner->MergedObjects().empty());
}

TEST_F(MeshConbineTest, NodeSearch) {
    engine::GameObject* check = engine::GameObject::Create("check");
    engine::GameObject* panel = engine::GameObject::Create("panel", check);
    engine::GameObject::Create("button", panel);
    engine::GameObject* other = engine::GameObject::Create("other", check);
    engine::GameObject* late = engine::GameObject::Create("button", other);
    EXPECT_EQ(RayCastTest::SearchNodeByStack(check, "button"), late);  // the last child is searched first
    // The path follows the same search, so it names the button under "other" although the one
    // under "panel" was created first.
    EXPECT_EQ(RayCastTest::GetChildPath(check, "button"), "check/other/button");
    EXPECT_EQ(RayCastTest::GetChildPath(check, "panel"), "check/panel");
    // A miss yields the root's name alone, not an empty text, so the result by itself does not
    // tell a miss from a match on the root.
    EXPECT_EQ(RayCastTest::GetChildPath(check, "missing"), "check");
    EXPECT_EQ(RayCastTest::SearchNodeByStack(nullptr, "x"), nullptr);
}

}  // namespace
