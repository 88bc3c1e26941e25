/*
 * Turns the words of a pointer command into one scene object, and that object into a screen point.
 * The resolvers first gather every active candidate and Unique then accepts exactly one, so an
 * ambiguous name is reported with its candidates and not settled by scene order. ScreenPointOf is
 * the separate second step and has its own error string.
 */
#include "Targets.h"

#include "BoardView.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Render.h"
#include "platform/UI.h"

// An empty suffix matches nothing. The character before the tail must be a '/': "b/c" fits
// "a/b/c", where index 5 - 3 - 1 = 1 holds the slash, but not "a/bb/c", where index 2 holds a 'b'.
// Equal lengths are tested first because that index would otherwise wrap below zero.
bool PathHasSuffix(std::string_view path, std::string_view suffix) {
    if (suffix.empty() || path.size() < suffix.size()) return false;
    if (path.substr(path.size() - suffix.size()) != suffix) return false;
    return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

std::vector<eng::GameObject*> FindActiveBySuffix(const eng::Engine& engine,
                                                 std::string_view suffix) {
    std::vector<eng::GameObject*> out;
    engine.ForEachObject([&](eng::GameObject& go) {
        if (go.activeInHierarchy() && PathHasSuffix(go.Path(), suffix)) out.push_back(&go);
    });
    return out;
}

namespace {

// Sets either the object or the error, so a caller can test either one.
Target Unique(std::vector<eng::GameObject*> matches, const std::string& what) {
    Target t;
    if (matches.empty()) {
        t.error = "no active object matches " + what;
    } else if (matches.size() > 1) {
        t.error = what + " matches " + std::to_string(matches.size()) + " active objects:";
        for (size_t i = 0; i < matches.size(); ++i)
            t.error += (i ? ", " : " ") + matches[i]->Path();
    } else {
        t.object = matches.front();
    }
    return t;
}

}  // namespace

std::string NumberedPath(const eng::Engine& engine, const eng::GameObject& object) {
    std::string path;
    for (const eng::Transform* t = &object.transform(); t; t = t->parent()) {
        const eng::GameObject& go = t->gameObject();
        int same = 0, index = 0;
        auto count = [&](const eng::GameObject& sibling) {
            // Inactive siblings are not counted, so the numbers hold only for the scene as it
            // stands and shift when a sibling is shown or hidden. Of three cells with the middle
            // one inactive, the last is "[2]".
            if (!sibling.activeInHierarchy() || sibling.name() != go.name()) return;
            ++same;
            // The running count at this moment is the object's own number, while the count itself
            // goes on to the total.
            if (&sibling == &go) index = same;
        };
        if (const eng::Transform* parent = t->parent()) {
            for (const eng::Transform* c : parent->children()) count(c->gameObject());
        } else {
            for (const eng::GameObject* root : engine.Roots()) count(*root);
        }
        std::string segment = go.name();
        // The index stays 0 if the object itself is inactive, and its name then gets no number.
        if (same > 1 && index > 0) segment += "[" + std::to_string(index) + "]";
        // The walk goes from the object up to the root, so each new segment is put in front.
        path = path.empty() ? segment : segment + "/" + path;
    }
    return path;
}

Target ResolvePath(const eng::Engine& engine, std::string_view suffix) {
    const std::string what = "\"" + eng::Excerpt(suffix) + "\"";
    if (suffix.find('[') == std::string_view::npos)
        return Unique(FindActiveBySuffix(engine, suffix), what);
    // Only objects whose plain path fits the suffix without its numbers can match it.
    std::string plain;
    // Drops each closed bracket group, so "List/Cell[7]/txt" becomes "List/Cell/txt". A '[' with
    // no ']' after it is kept as an ordinary character.
    for (size_t i = 0; i < suffix.size(); ++i) {
        if (suffix[i] == '[') {
            const size_t close = suffix.find(']', i);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        plain += suffix[i];
    }
    std::vector<eng::GameObject*> matches = FindActiveBySuffix(engine, plain);
    // The numbers must agree exactly with the numbered path: "Cell[1]" does not fit a lone "Cell",
    // and "List[2]/Cell" does not fit "List[2]/Cell[1]".
    std::erase_if(matches, [&](const eng::GameObject* go) {
        return !PathHasSuffix(NumberedPath(engine, *go), suffix);
    });
    // A name that holds brackets of its own is still found by its plain path.
    if (matches.empty()) matches = FindActiveBySuffix(engine, suffix);
    return Unique(std::move(matches), what);
}

Target ResolveTile(const eng::Engine& engine, std::string_view name) {
    std::vector<eng::GameObject*> matches;
    engine.ForEachObject([&](eng::GameObject& go) {
        // The name must match in full, unlike a path, and the component lookup runs last, only for
        // objects that passed the other tests.
        if (go.activeInHierarchy() && go.name() == name && IsBoardTile(go)) matches.push_back(&go);
    });
    return Unique(std::move(matches), "tile \"" + eng::Excerpt(name) + "\"");
}

std::optional<eng::Vec2> ScreenPointOf(eng::Engine& engine, const eng::GameObject& object,
                                       std::string& error) {
    const int w = engine.input.screenWidth, h = engine.input.screenHeight;
    if (const eng::RectTransform* rt = object.rectTransform()) {
        const eng::Canvas* canvas = object.GetComponentInParent<eng::Canvas>();
        if (!canvas) {
            error = object.Path() + " is a UI node outside any canvas";
            return std::nullopt;
        }
        // Takes the centre of the rectangle because the node's own position is its pivot, which
        // can lie at an edge. The point goes from node to world to canvas space and only then to
        // pixels.
        const eng::Vec2 centre = rt->rect().center();
        const eng::Vec3 world = rt->TransformPoint({centre.x, centre.y, 0});
        const eng::Vec3 local = canvas->transform().InverseTransformPoint(world);
        return canvas->CanvasToScreen(local.xy(), w, h);
    }
    const eng::Camera* camera = eng::Camera::Main(engine);
    if (!camera) {
        error = "no active camera to place " + object.Path() + " on the screen";
        return std::nullopt;
    }
    const eng::Collider2D* collider = nullptr;
    // The first collider that is not a trigger wins, whether it sits on the object itself or on a
    // child.
    for (const eng::Collider2D* c : object.GetComponentsInChildren<eng::Collider2D>(true)) {
        if (!c->isTrigger) {
            collider = c;
            break;
        }
    }
    // The box's centre is its offset carried through its transform.
    const eng::Vec3 world = collider
                                ? collider->transform().TransformPoint(eng::Vec3(collider->offset))
                                : object.transform().position();
    return camera->WorldToScreen(world);
}
