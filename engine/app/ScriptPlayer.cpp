#include "engine/app/ScriptPlayer.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSurvey.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Window.h"

namespace engine {
namespace {

std::string Where(const ScriptCommand& c) {
    return "script line " + std::to_string(c.line) + ": ";
}

std::string Quoted(const std::string& name) {
    return "'" + Shortened(name, 40) + "'";
}

std::string PointText(glm::vec2 p) {
    return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

const UiItem* FindItem(const std::vector<UiItem>& items, const std::string& key) {
    for (const UiItem& item : items) {
        if (item.key == key)
            return &item;
    }
    return nullptr;
}

const UiItem* FindItem(const std::vector<UiItem>& items, const Widget* widget) {
    for (const UiItem& item : items) {
        if (item.widget == widget && item.kind != UiItemKind::Window)
            return &item;
    }
    return nullptr;
}

// Why a listed control cannot take a press now; empty when it can.
std::string NotPressable(const UiItem& item, const std::string& named) {
    if (item.closedBy)
        return named + " is not visible (in the closed window " +
               Quoted(item.closedBy->GetObject().Name()) + ")";
    if (!item.shown)
        return named + " is not visible (hidden)";
    if (!item.onScreen)
        return named + " is not visible (off screen)";
    if (!item.interactable)
        return named + " is not interactable";
    return {};
}

// Why a tap at `point` would not reach `control`; empty when it would. Only the
// topmost element under a finger takes it, as for a person.
std::string NotOnTop(const UiSystem& ui, glm::vec2 point, const Widget& control,
                     const std::string& named) {
    std::vector<Widget*> hits;
    if (!ui.RaycastAll(point, hits))
        return named + " takes no taps at " + PointText(point);
    Widget* handler = UiSystem::HandlerOf(*hits.front());
    if (handler == &control)
        return {};
    const Widget& cover = handler ? *handler : *hits.front();
    return named + " is covered by " + Quoted(cover.GetObject().Name()) + " at " + PointText(point);
}

// The top-level member of the state a check looks into ("ui" for /ui/PlayButton/text).
std::string Member(const nlohmann::json::json_pointer& pointer) {
    nlohmann::json::json_pointer top = pointer;
    while (!top.empty() && !top.parent_pointer().empty())
        top = top.parent_pointer();
    return top.empty() ? std::string() : top.back();
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, StateFunction state,
                           std::ostream& out)
    : commands_(std::move(commands)), state_(std::move(state)), out_(out) {}

bool ScriptPlayer::Finished() const {
    return next_ >= commands_.size() && framesLeft_ == 0 && !waiting_ && !waitingFor_ &&
           pendingUps_.empty() && !lifting_;
}

const ScriptCommand* ScriptPlayer::FirstScreenshot() const {
    for (const ScriptCommand& c : commands_) {
        if (c.kind == ScriptCommand::Kind::Screenshot)
            return &c;
    }
    return nullptr;
}

ScriptStatus ScriptPlayer::Stop(ScriptStatus status, std::string message) {
    failure_ = std::move(message);
    return status;
}

ScriptStatus ScriptPlayer::BeforeFrame(Engine& engine, std::vector<PointerEvent>& pointers,
                                       std::string& screenshot) {
    // A tap's finger lifts in the frame after it went down, also after the last line.
    lifting_ = !pendingUps_.empty();
    pointers.insert(pointers.end(), pendingUps_.begin(), pendingUps_.end());
    pendingUps_.clear();
    if (framesLeft_ > 0) {
        --framesLeft_;
        return ScriptStatus::Running;
    }
    const double now = engine.GetTime().UnscaledTime();
    if (waiting_) {
        if (now + 1e-9 < waitUntil_)
            return ScriptStatus::Running;
        waiting_ = false;
    }
    if (const ScriptCommand* c = waitingFor_) {
        const CheckResult r = Check(*c, state_(engine, Member(c->pointer)));
        if (!r.holds) {
            if (now + 1e-9 < waitUntil_)
                return ScriptStatus::Running;
            std::ostringstream waited;
            waited << c->seconds;
            return Stop(ScriptStatus::ExpectFailed, Where(*c) + c->text + " failed: actual " +
                                                        r.actual + " (after " + waited.str() +
                                                        " seconds)");
        }
        waitingFor_ = nullptr;
    }
    while (next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case ScriptCommand::Kind::Dump:
                out_ << state_(engine, {})
                            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                     << std::endl;
                break;
            case ScriptCommand::Kind::Expect:
                if (auto failure = CheckExpect(c, state_(engine, Member(c.pointer))))
                    return Stop(ScriptStatus::ExpectFailed, *failure);
                break;
            case ScriptCommand::Kind::WaitUntil: {
                const CheckResult r = Check(c, state_(engine, Member(c.pointer)));
                if (r.holds)
                    break;
                if (c.seconds <= 0.0)
                    return Stop(ScriptStatus::ExpectFailed,
                                Where(c) + c.text + " failed: actual " + r.actual);
                waitingFor_ = &c;
                waitUntil_ = now + c.seconds;
                return ScriptStatus::Running;
            }
            case ScriptCommand::Kind::Screenshot:
                screenshot = c.argument;
                break;
            case ScriptCommand::Kind::Frames:
                if (c.frames == 0)
                    break;
                framesLeft_ = c.frames - 1;  // this frame is the first
                return ScriptStatus::Running;
            case ScriptCommand::Kind::Wait:
                waitUntil_ = now + c.seconds;
                if (c.seconds <= 0.0)
                    break;
                waiting_ = true;
                return ScriptStatus::Running;
            case ScriptCommand::Kind::Tap:
                Tap(c.point, pointers);
                return ScriptStatus::Running;
            case ScriptCommand::Kind::Press:
                return Press(engine, c, pointers);
        }
    }
    return ScriptStatus::Running;
}

ScriptStatus ScriptPlayer::Press(Engine& engine, const ScriptCommand& c,
                                 std::vector<PointerEvent>& pointers) {
    const auto error = [&](const std::string& why) {
        return Stop(ScriptStatus::Error, Where(c) + "press: " + why);
    };
    const UiSystem* ui = engine.GetService<UiSystem>();
    const std::vector<UiItem> items = ui ? SurveyUi(*ui) : std::vector<UiItem>();
    const UiItem* item = FindItem(items, c.argument);
    if (!item) {
        // Any other widget object: its centre, if it shows.
        Object* o = engine.Find(c.argument);
        Widget* w = o ? o->GetComponent<Widget>() : nullptr;
        if (!w)
            return error("no active widget object named " + Quoted(c.argument));
        if (!w->IsShown())
            return error(Quoted(c.argument) + " is not visible (hidden)");
        const glm::vec2 at = w->VisualRect().Center();
        if (const Widget* control = UiSystem::HandlerOf(*w); control && ui) {
            if (const std::string why = NotOnTop(*ui, at, *control, Quoted(c.argument));
                !why.empty())
                return error(why);
        }
        Tap(at, pointers);
        return ScriptStatus::Running;
    }
    std::string named = Quoted(item->key);
    switch (item->kind) {
        case UiItemKind::Text:
            return error(named + " is a text label, not a control");
        case UiItemKind::Window: {
            if (!item->on)
                return error("the window " + named + " is closed");
            if (item->closedBy)
                return error(NotPressable(*item, named));
            const Button* close = item->window->CloseControl();
            if (!close)
                return error("the window " + named + " has no close control");
            const UiItem* closeItem = FindItem(items, close);
            if (!closeItem)
                return error("the close control of the window " + named + " is not on a canvas");
            named = Quoted(closeItem->key) + " (the close control of " + named + ")";
            item = closeItem;
            break;
        }
        case UiItemKind::Button:
        case UiItemKind::Toggle:
        case UiItemKind::Slider:
            break;
    }
    if (const std::string why = NotPressable(*item, named); !why.empty())
        return error(why);
    const glm::vec2 at = item->rect.Center();
    if (const std::string why = NotOnTop(*ui, at, *item->widget, named); !why.empty())
        return error(why);
    Tap(at, pointers);
    return ScriptStatus::Running;
}

void ScriptPlayer::Tap(glm::vec2 at, std::vector<PointerEvent>& pointers) {
    const std::int64_t id = 1000 + static_cast<std::int64_t>(next_);
    pointers.push_back(PointerEvent{PointerAction::Down, id, at, false});
    pendingUps_.push_back(PointerEvent{PointerAction::Up, id, at, false});
}

}  // namespace engine
