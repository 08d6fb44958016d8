#pragma once
// The consent on the first launch: while the stored preference "policy" is not 1, the
// main menu shows the terms-of-service dialog with its privacy-policy link. Closing it
// counts as acceptance: it is remembered in "policy" and starts the guided first run.
#include "engine/core/Engine.h"

namespace quadrant {

class PolicyMenu : public engine::Component {
public:
    // The stored-preference key of the acceptance (1 once accepted).
    static constexpr const char* policyKey = "policy";
    // The privacy policy: a page that ships with the game, beside its data files.
    static constexpr const char* kPrivacyPolicyPage = "policy.html";

    // Scene-set: builds the dialog, switched off, on a root object that carries a
    // TermsDialog.
    engine::Template dialogTemplate;

    // The dialog's closed callback.
    void onMenuClosed();

protected:
    // Runs as soon as the menu is built, so the dialog is there from its first frame.
    void OnCreate() override;
};

}  // namespace quadrant
