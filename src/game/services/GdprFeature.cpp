/*
 * Carries the ad service's request for consent to the screen and the answer back. The request
 * comes through OnInitialized or, if the service was ready earlier, through Start; either way
 * AskIfNeeded marks it pending. ShowWhenUncovered, tried at once and again on each Update, turns
 * the mark into a shown view and held game time. Accept records the consent and HideView gives the
 * time back.
 */
#include "game/services/GdprFeature.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/AdService.h"
#include "engine/services/AddressOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewShade.h"

namespace game::services {

void GdprFeature::Awake() {
    _service = &scene().runtime().services.Ads();
    engine::ViewShade::Behind(viewRefs.shadeView, viewRefs.view);
}

void GdprFeature::OnEnable() {
    _subscriptions.push_back(_service->OnInitialized.Subscribe([this] { AskIfNeeded(); }));
    if (viewRefs.privacyPolicyUrlBtn) {
        _subscriptions.push_back(
            viewRefs.privacyPolicyUrlBtn->OnClick.Subscribe([this] { OpenPrivacyPolicy(); }));
    }
    if (viewRefs.acceptBtn) {
        _subscriptions.push_back(viewRefs.acceptBtn->OnClick.Subscribe([this] { Accept(); }));
    }
}

void GdprFeature::OnDisable() {
    _subscriptions.clear();
    _askPending = false;
    // The time belongs to the runtime and outlives this scene: the next launch must not start held.
    scene().runtime().time.Release(kTimeHolder);
}

void GdprFeature::Start() {
    // A scene built on a service that has already initialised hears no OnInitialized of its own.
    if (_service->IsInitialized()) {
        AskIfNeeded();
    }
}

bool GdprFeature::IsViewOpen() const {
    return viewRefs.view && viewRefs.view->IsShown();
}

void GdprFeature::AskIfNeeded() {
    if (!_service->Configuration().consentDialogApplies || _service->HasUserConsent()) {
        return;
    }
    engine::Log::Info("Gdpr: consent rules apply and no consent is recorded; the consent view asks");
    _askPending = true;
    ShowWhenUncovered();
}

void GdprFeature::Update() {
    ShowWhenUncovered();
}

void GdprFeature::ShowWhenUncovered() {
    // The mark is cleared before showing, so one request shows the view once although Update comes
    // here every frame.
    if (_askPending && !OnIsGameCovered.Ask()) {
        _askPending = false;
        ShowView();
    }
}

void GdprFeature::ShowView() {
    // Leaving before Hold matters when no view is bound: the time would stand still with no button
    // to release it.
    if (IsViewOpen() || !viewRefs.view) {
        return;
    }
    viewRefs.view->Show();
    scene().runtime().time.Hold(kTimeHolder);
}

void GdprFeature::HideView() {
    if (viewRefs.view) {
        viewRefs.view->Hide();
    }
    scene().runtime().time.Release(kTimeHolder);
}

void GdprFeature::OpenPrivacyPolicy() {
    if (!IsViewOpen()) {
        return;
    }
    scene().runtime().services.Addresses().Open(privacyPolicyUrl);
}

void GdprFeature::Accept() {
    // A second press while the view is on its way out is ignored, so the consent is recorded once
    // per showing.
    if (!IsViewOpen()) {
        return;
    }
    _service->SetHasUserConsent(true);
    HideView();
}

}  // namespace game::services
