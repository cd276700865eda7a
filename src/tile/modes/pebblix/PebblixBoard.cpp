/*
 * Draws the board of a Lua-driven tile game and hands taps back to the script, applying no game
 * rules of its own. Script calls arrive through the PebblixView table, reach the one current board
 * through a static pointer, and create, update or remove tile objects by id. A tap goes the other
 * way, from a tile's button through TapTile to the function the script registered with OnTap.
 * BuildPebblixScene assembles board, toast and script host, and leaves the board hidden until
 * SetVisible shows it.
 */
#include "tile/modes/pebblix/PebblixBoard.h"

#include <lua.hpp>

#include <algorithm>

#include "app/core/Log.h"
#include "app/resources/ResourcesManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/script/ScriptNode.h"
#include "framework/script/XLuaManager.h"
#include "tile/modes/pebblix/PebblixToast.h"

namespace lexora::pebblix {

namespace {

constexpr const char* kMainScript = "Assets/Bundles/Pebblix/LuaScripts/Main.lua.txt";

// A function static handed out by reference, so Awake and OnDestroy can assign it. It is null
// before the first board and after the current one is destroyed, which is why the script functions
// below test it.
PebblixBoard*& CurrentBoard() {
    static PebblixBoard* board = nullptr;
    return board;
}

// The tiles' kinds; a tile that is not free is drawn darker.
constexpr int kKinds = 8;
constexpr engine::Color kCovered{0.55f, 0.55f, 0.55f, 1};
constexpr const char* kBoardTemplate = "UI/Pebblix/PebblixBoard";

engine::RectTransform* AddRect(engine::GameObject* go, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
                               engine::Vec2 position, engine::Vec2 size) {
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->Set(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

engine::Text* AddLabel(engine::GameObject* parent, const std::string& name, int size, engine::Color colour) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    AddRect(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = go->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(colour);
    text->SetRaycastTarget(false);
    return text;
}

// Raises a Lua error when the argument is not an integer, so the rest of the calling function does
// not run.
int Arg(lua_State* L, int i) { return static_cast<int>(luaL_checkinteger(L, i)); }

int ScriptLevelPath(lua_State* L) {
    PebblixBoard* board = PebblixBoard::Current();
    lua_pushstring(L, board ? board->levelPath.c_str() : "");
    return 1;
}

int ScriptPlace(lua_State* L) {
    PebblixBoard::Tile look;
    // Arguments are read before the board is looked up, so wrong types raise an error even without
    // a board. Ice may be left out and counts as 0, and a missing free or inBar reads as false.
    const int id = Arg(L, 1);
    look.kind = Arg(L, 2);
    look.x = static_cast<float>(luaL_checknumber(L, 3));
    look.y = static_cast<float>(luaL_checknumber(L, 4));
    look.order = Arg(L, 5);
    look.free = lua_toboolean(L, 6);
    look.ice = static_cast<int>(luaL_optinteger(L, 7, 0));
    look.inBar = lua_toboolean(L, 8);
    if (PebblixBoard* board = PebblixBoard::Current()) board->Place(id, look);
    return 0;
}

int ScriptLevelNumber(lua_State* L) {
    PebblixBoard* board = PebblixBoard::Current();
    lua_pushinteger(L, board ? board->levelNumber : 0);
    return 1;
}

int ScriptSetTitle(lua_State* L) {
    if (PebblixBoard* board = PebblixBoard::Current()) board->title = luaL_checkstring(L, 1);
    return 0;
}

int ScriptRemove(lua_State* L) {
    if (PebblixBoard* board = PebblixBoard::Current()) board->Remove(Arg(L, 1));
    return 0;
}

int ScriptClear(lua_State*) {
    if (PebblixBoard* board = PebblixBoard::Current()) board->Clear();
    return 0;
}

int ScriptSetSlots(lua_State* L) {
    if (PebblixBoard* board = PebblixBoard::Current()) board->SetSlots(Arg(L, 1), Arg(L, 2), static_cast<float>(luaL_optnumber(L, 3, 1000)));
    return 0;
}

int ScriptSetArmed(lua_State* L) {
    if (PebblixBoard* board = PebblixBoard::Current()) board->SetArmed(lua_toboolean(L, 1));
    return 0;
}

int ScriptSetVisible(lua_State* L) {
    if (PebblixBoard* board = PebblixBoard::Current()) board->SetVisible(lua_toboolean(L, 1));
    return 0;
}

int ScriptNodeOf(lua_State* L) {
    PebblixBoard* board = PebblixBoard::Current();
    ScriptNode::Push(L, board ? board->Node(Arg(L, 1)) : nullptr);
    return 1;
}

int ScriptOnTap(lua_State* L) {
    // Nil is refused as well, so a script cannot take its handler away with this call.
    luaL_checktype(L, 1, LUA_TFUNCTION);
    LuaEnv* env = LuaEnv::From(L);
    // Pushes a copy for the reference to take, leaving the argument itself on the stack. Without a
    // board the reference is simply dropped.
    lua_pushvalue(L, 1);
    LuaRef handler = LuaRef::Pop(L, env->Cell());
    if (PebblixBoard* board = PebblixBoard::Current()) board->SetTapHandler(std::move(handler));
    return 0;
}

}  // namespace

PebblixBoard* PebblixBoard::Current() { return CurrentBoard(); }

void PebblixBoard::InstallBinding(LuaEnv& env) {
    lua_State* L = env.State();
    static const luaL_Reg functions[] = {{"LevelPath", ScriptLevelPath}, {"Place", ScriptPlace},     {"Remove", ScriptRemove},
                                         {"Clear", ScriptClear},         {"SetSlots", ScriptSetSlots}, {"SetArmed", ScriptSetArmed},
                                         {"SetVisible", ScriptSetVisible}, {"Node", ScriptNodeOf},   {"OnTap", ScriptOnTap},
                                         {"LevelNumber", ScriptLevelNumber}, {"SetTitle", ScriptSetTitle}, {nullptr, nullptr}};
    // The table is built on the stack and lua_setglobal pops it, so the stack is left as it was.
    // Installing again replaces the global.
    luaL_newlib(L, functions);
    lua_setglobal(L, "PebblixView");
}

void PebblixBoard::Awake() { CurrentBoard() = this; }

std::string PebblixBoard::Picture(std::string PebblixPictures::*which) const {
    const PebblixPictures* p = pictures.Get();
    return p ? p->*which : std::string();
}

std::string PebblixBoard::KindPicture(int kind) const {
    const PebblixPictures* p = pictures.Get();
    // Kinds count from 1 and the list from 0, so kind 3 gives kinds[2]. Missing pictures, kind 0
    // or a kind past the end give an empty path.
    return p && kind >= 1 && kind <= static_cast<int>(p->kinds.size()) ? p->kinds[static_cast<size_t>(kind - 1)] : std::string();
}

void PebblixBoard::OnDestroy() {
    // A newer board's Awake may already have taken the place; clearing it without this test would
    // cut the script off from the live board.
    if (CurrentBoard() == this) CurrentBoard() = nullptr;
    onTap_.Reset();
}

void PebblixBoard::Place(int id, const Tile& look) {
    engine::GameObject* parent = tileRoot.Get();
    // Refused before the map is touched, so a bad kind adds no entry and leaves an existing tile
    // as it was. Kinds run from 1 to 8.
    if (!parent || look.kind < 1 || look.kind > kKinds) {
        Log::Error("Pebblix: tile " + std::to_string(id) + " of kind " + std::to_string(look.kind) + " cannot be shown");
        return;
    }
    Tile& tile = tiles_[id];
    engine::GameObject* go = tile.node.Get();
    if (!go) {
        go = engine::GameObject::Create(NodeName(id), parent);
        AddRect(go, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {kTileSize, kTileSize});
        go->AddComponent<engine::Image>()->LoadSprite(Picture(&PebblixPictures::pebble));
        engine::GameObject* face = engine::GameObject::Create("Face", go);
        AddRect(face, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -4}, {-24, -24});
        auto* faceImage = face->AddComponent<engine::Image>();
        faceImage->SetPreserveAspect(true);
        // Face and ice ignore taps so that these reach the button on the pebble underneath.
        faceImage->SetRaycastTarget(false);
        engine::GameObject* ice = engine::GameObject::Create("Ice", go);
        AddRect(ice, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-4, -4});
        auto* iceImage = ice->AddComponent<engine::Image>();
        iceImage->LoadSprite(Picture(&PebblixPictures::ice));
        iceImage->SetRaycastTarget(false);
        auto* button = go->AddComponent<engine::Button>();
        // Captures the id and not the map entry, so the listener holds no reference that Remove
        // could leave dangling.
        button->onClick.AddListener(this, [this, id] { TapTile(id); });
        tile.node = go;
    }
    // Compared before the new kind is stored, so the picture is reloaded only when the kind
    // differs; a move or a change of tint leaves it alone.
    const bool kindChanged = tile.kind != look.kind;
    tile.kind = look.kind;
    tile.x = look.x;
    tile.y = look.y;
    tile.order = look.order;
    tile.free = look.free;
    tile.ice = look.ice;
    tile.inBar = look.inBar;
    // The script's y grows downward from the top left corner, so (100, 250) becomes the anchored
    // position (100, -250), where the tile's centre lies.
    if (auto* rect = engine::RectTransform::Of(go)) rect->SetAnchoredPosition({look.x, -look.y});
    const engine::Color colour = look.free ? engine::Color::White() : kCovered;
    if (auto* image = go->GetComponent<engine::Image>()) image->SetColor(colour);
    if (engine::GameObject* face = go->FindChild("Face")) {
        if (auto* image = face->GetComponent<engine::Image>()) {
            if (kindChanged) image->LoadSprite(KindPicture(look.kind));
            image->SetColor(colour);
        }
    }
    if (engine::GameObject* ice = go->FindChild("Ice")) ice->SetActive(look.ice > 0);
    go->SetSiblingIndex(look.order);
}

void PebblixBoard::Remove(int id) {
    auto it = tiles_.find(id);
    if (it == tiles_.end()) return;
    if (engine::GameObject* go = it->second.node.Get()) engine::Destroy(go);
    tiles_.erase(it);
}

// Takes away tiles, slots and the armed marker but keeps the tap handler, title and visibility, so
// new tiles can be placed without registering the handler again.
void PebblixBoard::Clear() {
    while (!tiles_.empty()) Remove(tiles_.begin()->first);
    SetSlots(0, 0);
    SetArmed(false);
}

void PebblixBoard::SetSlots(int slots, int used, float y) {
    // Slots are clamped first because they are the upper bound for used, and std::clamp needs an
    // upper bound that is not below the lower one. A call with -1 slots and 2 used stores 0 and 0.
    slots_ = std::clamp(slots, 0, kMaxSlots);
    used_ = std::clamp(used, 0, slots_);
    engine::GameObject* bar = barRoot.Get();
    if (!bar) return;
    if (auto* rect = engine::RectTransform::Of(bar)) rect->SetAnchoredPosition({0, -y});
    // Runs over all slots and not just the wanted ones, so those left from a longer bar are
    // switched off.
    for (int i = 0; i < kMaxSlots; ++i) {
        if (engine::GameObject* slot = bar->FindChild("Slot_" + std::to_string(i))) {
            slot->SetActive(i < slots_);
            // Centres the row at a pitch of 92: four slots sit at -138, -46, 46 and 138, and with
            // three the middle one is at 0. Dividing by 2.0f keeps the half step that even counts
            // need.
            if (auto* rect = engine::RectTransform::Of(slot)) rect->SetAnchoredPosition({(i - (slots_ - 1) / 2.0f) * 92, 0});
        }
    }
    bar->SetActive(slots_ > 0);
}

void PebblixBoard::SetArmed(bool on) {
    armed_ = on;
    if (engine::GameObject* marker = armedMarker.Get()) marker->SetActive(on);
}

void PebblixBoard::SetVisible(bool on) {
    if (engine::GameObject* r = root.Get()) r->SetActive(on);
}

bool PebblixBoard::Visible() const {
    engine::GameObject* r = root.Get();
    return r && r->ActiveSelf();
}

engine::GameObject* PebblixBoard::Node(int id) const {
    auto it = tiles_.find(id);
    return it == tiles_.end() ? nullptr : it->second.node.Get();
}

// Passes on taps on covered tiles too; whether a tap counts is left to the script. An error in the
// handler is logged and goes no further, and without a handler the tap is dropped.
void PebblixBoard::TapTile(int id) {
    if (!onTap_.Valid()) return;
    std::string error;
    if (!LuaEnv::Invoke(onTap_, [id](lua_State* L) {
            lua_pushinteger(L, id);
            return 1;
        }, &error)) {
        Log::Error("Pebblix: tap on tile " + std::to_string(id) + ": " + error);
    }
}

void BuildPebblixScene() {
    engine::GameObject* scene = engine::GameObject::Create("PebblixScene");
    auto* canvas = scene->AddComponent<engine::Canvas>();
    // Over the word game's canvases, under the pages.
    canvas->sortingOrder = -1;
    scene->AddComponent<engine::CanvasScaler>();
    scene->AddComponent<engine::RectTransform>();

    // The board's background and the scene's pictures come from the board template.
    engine::GameObject* root = ResourcesManager::Instance()->Instantiate(kBoardTemplate, scene);
    if (!root) {
        Log::Error(std::string("Pebblix: no template ") + kBoardTemplate);
        // A missing template gives a bare full-size board. If it carries no pictures, the lambda
        // below returns empty paths, and bar, tiles and marker are still built on it.
        root = engine::GameObject::Create("Board", scene);
        AddRect(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        root->AddComponent<engine::Image>();
    }
    PebblixPictures* pictures = root->GetComponent<PebblixPictures>();
    auto picture = [pictures](std::string PebblixPictures::*which) { return pictures ? pictures->*which : std::string(); };
    engine::GameObject* bar = engine::GameObject::Create("Bar", root);
    AddRect(bar, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -1000}, {700, 124});
    auto* barImage = bar->AddComponent<engine::Image>();
    barImage->LoadSprite(picture(&PebblixPictures::bar));
    barImage->SetType(engine::Image::Type::Sliced);
    barImage->SetColor({0.72f, 0.55f, 0.36f, 1});
    barImage->SetRaycastTarget(false);
    for (int i = 0; i < PebblixBoard::kMaxSlots; ++i) {
        engine::GameObject* slot = engine::GameObject::Create("Slot_" + std::to_string(i), bar);
        AddRect(slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {86, 96});
        auto* image = slot->AddComponent<engine::Image>();
        image->LoadSprite(picture(&PebblixPictures::slot));
        image->SetRaycastTarget(false);
    }
    engine::GameObject* tiles = engine::GameObject::Create("Tiles", root);
    AddRect(tiles, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::GameObject* marker = engine::GameObject::Create("MagnetArmed", root);
    AddRect(marker, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -150}, {440, 56});
    auto* markerImage = marker->AddComponent<engine::Image>();
    markerImage->LoadSprite(picture(&PebblixPictures::armed));
    markerImage->SetType(engine::Image::Type::Sliced);
    markerImage->SetColor({0.85f, 0.25f, 0.25f, 1});
    markerImage->SetRaycastTarget(false);
    engine::Text* markerText = AddLabel(marker, "Label", 28, {1, 1, 1, 1});
    markerText->SetText("Magnet: pick a tile");
    marker->SetActive(false);

    // Awake only registers the board and uses none of these fields, so they can be filled in after
    // AddComponent.
    auto* board = scene->AddComponent<PebblixBoard>();
    board->root = root;
    board->tileRoot = tiles;
    board->barRoot = bar;
    board->armedMarker = marker;
    board->pictures = pictures;

    // The toast hangs on the scene and not on the board's root, so hiding the board with
    // SetVisible does not hide it.
    engine::GameObject* toastNode = engine::GameObject::Create("Toast", scene);
    AddRect(toastNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::GameObject* toastBar = engine::GameObject::Create("Background", toastNode);
    auto* toastRect = AddRect(toastBar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {400, 80});
    auto* toastImage = toastBar->AddComponent<engine::Image>();
    toastImage->SetColor({0.1f, 0.1f, 0.1f, 0.8f});
    toastImage->SetRaycastTarget(false);
    engine::GameObject* toastTextNode = engine::GameObject::Create("Message", toastBar);
    AddRect(toastTextNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40});
    auto* toastText = toastTextNode->AddComponent<engine::Text>();
    toastText->SetFontSize(30);
    toastText->SetAlignment(engine::TextAnchor::MiddleCenter);
    toastText->SetColor({1, 1, 1, 1});
    toastText->SetRaycastTarget(false);
    // Inactive while the component is added and its fields are set, so the toast becomes active
    // with both references in place.
    toastNode->SetActive(false);
    auto* toast = toastNode->AddComponent<Toast>();
    toast->messageText = toastText;
    toast->backgroundTransform = toastRect;
    toastNode->SetActive(true);

    // The script host last: its main script finds the board and the toast.
    engine::GameObject* hostNode = engine::GameObject::Create("XLuaManager", scene);
    // Same order as for the toast: the script path is set before the host becomes active.
    hostNode->SetActive(false);
    auto* host = hostNode->AddComponent<NewXLuaManager>();
    host->scriptPath = kMainScript;
    hostNode->SetActive(true);
    // Comes after the host is activated, so the board ends up hidden even if the script showed it
    // during that activation.
    board->SetVisible(false);
}

}  // namespace lexora::pebblix
