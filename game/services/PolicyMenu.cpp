/*
 * Shows the consent dialog unless acceptance is stored, and on its close stores the acceptance
 * before the tutorial starts.
 */
#include "game/services/PolicyMenu.h"

#include "game/core/GameManager.h"
#include "game/services/TermsDialog.h"

namespace quadrant {

void PolicyMenu::OnCreate() {
    engine::Engine& e = GetEngine();
    if (e.Prefs().GetInt(policyKey, 0) == 1 || !dialogTemplate)
        return;
    TermsDialog* dialog = e.Instantiate(dialogTemplate).GetComponent<TermsDialog>();
    if (!dialog)
        return;
    dialog->SetPrivacyPolicyLink(kPrivacyPolicyPage);
    // The dialog is an object of its own and could outlive this menu, so the callback checks its
    // reference first.
    dialog->Show([self = RefAs<PolicyMenu>()] {
        if (self)
            self->onMenuClosed();
    });
}

void PolicyMenu::onMenuClosed() {
    GetEngine().GetLog().Warning("Policy acceped");
    GetEngine().Prefs().SetInt(policyKey, 1);
    if (GameManager::Instance)
        GameManager::Instance->OnTutorialStarted();
}

}  // namespace quadrant
