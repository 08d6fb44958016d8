/*
 * Leads the close button and the window's own closed event into Closed, where _shown lets the
 * first report through and drops later ones.
 */
#include "game/services/TermsDialog.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ShippedPages.h"

namespace quadrant {

void TermsDialog::OnCreate() {
    if (linkButton)
        linkButton->OnClick.Subscribe(*this, [this] { PrivacyPolicy_Button(); });
    if (closeButton)
        closeButton->OnClick.Subscribe(*this, [this] { Close_Button(); });
    if (window)
        window->OnClosed.Subscribe(*this, [this] { Closed(); });
}

void TermsDialog::Show(std::function<void()> closed) {
    _closed = std::move(closed);
    _shown = true;
    GetObject().SetActive(true);
    if (window)
        window->Open(false);
}

void TermsDialog::PrivacyPolicy_Button() {
    if (_shown)
        engine::ShippedPages::For(GetEngine()).Open(_privacyPolicyPage);
}

void TermsDialog::Close_Button() {
    // A missing or already closed window would send no closed event, so Closed is then called
    // directly.
    if (window && window->IsOpen())
        window->Close();  // reports through the window's closed event
    else
        Closed();
}

void TermsDialog::Closed() {
    if (!_shown)
        return;
    _shown = false;
    GetEngine().Destroy(GetObject());
    // Moved to a local before the call, so a callback that reaches this dialog again finds the
    // member empty.
    if (auto closed = std::move(_closed)) {
        _closed = nullptr;
        closed();
    }
}

}  // namespace quadrant
