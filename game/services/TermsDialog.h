#pragma once
// The terms-of-service dialog: a panel over a full-screen blocker, with a link to the
// privacy policy and a close control. Put it on the dialog's root object, with the
// panel's window and the two buttons set by the scene. While it is shown nothing
// behind it can be pressed. Closing it (the close control, or the panel's window
// closing any other way) reports once, through the callback given to Show, and
// removes the dialog.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Window.h"

namespace quadrant {

class TermsDialog : public engine::Component {
public:
    // Scene-set: the panel that opens and closes, and its two controls.
    engine::Ref<engine::Window> window;
    engine::Ref<engine::Button> linkButton;
    engine::Ref<engine::Button> closeButton;

    // The privacy-policy link: a page that ships with the game, by its file name.
    void SetPrivacyPolicyLink(std::string page) { _privacyPolicyPage = std::move(page); }
    const std::string& PrivacyPolicyLink() const { return _privacyPolicyPage; }

    // Shows the dialog (at once, with no animation: it is the first screen a new player
    // meets, and must take presses from its first frame). `closed` runs once, when the
    // player closes it.
    void Show(std::function<void()> closed);
    bool IsShown() const { return _shown; }

    void PrivacyPolicy_Button();
    void Close_Button();

protected:
    void OnCreate() override;

private:
    void Closed();

    std::string _privacyPolicyPage;
    std::function<void()> _closed;
    bool _shown = false;
};

}  // namespace quadrant
