/*
 * Writes the state of the lives feature into a field visitor as nested named objects: the counts,
 * the clock and two settings first, then the get-more-lives offer as it stands on screen.
 * LivesFeature::Describe is the way in and passes the visitor down to the helpers, which add their
 * objects inside the one their caller has open. Widgets are only read here, and each pointer to
 * one is tested before use, so a scene without part of the offer can still be described.
 */
#include "engine/core/DateTime.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/wallet/LivesFeature.h"

namespace game::wallet {
namespace {

// The alpha the label is drawn with: its own, faded with every view above it; 0 when it is inactive.
float DrawnAlphaOf(const engine::Label& label) {
    if (!label.gameObject().ActiveInHierarchy()) {
        return 0.0f;
    }
    float alpha = label.Alpha();
    // The walk starts at the label's own object, so a View sitting beside the label fades it too.
    // A label at 0.8 under two views at 0.5 each comes out as 0.8 * 0.5 * 0.5 = 0.2.
    for (const engine::GameObject* o = &label.gameObject(); o; o = o->Parent()) {
        if (const auto* view = o->GetComponent<engine::View>()) {
            alpha *= view->CurrentLook().alpha;
        }
    }
    return alpha;
}

void DescribeOfferLabel(engine::FieldVisitor& visitor, std::string_view name, const engine::Label* label) {
    // A null label writes no object, which keeps it distinct from a label with empty text.
    if (!label) {
        return;
    }
    visitor.Object(name, [&] {
        visitor.String("text", label->text);
        visitor.Float("alpha", DrawnAlphaOf(*label));
    });
}

void DescribeOfferButton(engine::FieldVisitor& visitor, std::string_view name,
                         const offers::GetMoreBtnRefs& refs) {
    visitor.Object(name, [&] {
        // Without a button the object is still written, with its labels but without these two
        // fields.
        if (refs.btn) {
            visitor.Bool("active", refs.btn->gameObject().ActiveInHierarchy());
            visitor.Bool("interactable", refs.btn->interactable);
        }
        DescribeOfferLabel(visitor, "rewardText", refs.rewardText);
        DescribeOfferLabel(visitor, "costText", refs.costText);
    });
}

void DescribeLivesOffer(engine::FieldVisitor& visitor, const GetMoreLivesViewRefs& refs) {
    visitor.Object("getMoreLivesView", [&] {
        // A missing view counts as not shown; the labels and buttons below are described either
        // way.
        visitor.Bool("shown", refs.view && refs.view->IsShown());
        DescribeOfferLabel(visitor, "livesLeftCountText", refs.livesLeftCountText);
        DescribeOfferLabel(visitor, "timeLeftForNextLifeText", refs.timeLeftForNextLifeText);
        DescribeOfferButton(visitor, "getMoreBtnByAds", refs.getMoreBtnByAds);
        DescribeOfferButton(visitor, "getMoreBtnByPurchase", refs.getMoreBtnByPurchase);
    });
}

}  // namespace

void LivesFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("lives", [&] {
            visitor.Int("livesCount", livesCount);
            visitor.Int("livesVisible", livesVisible);
            visitor.Bool("unlimited", unlimited);
            visitor.Int("lastUseTicks", lastUseTicks);
            visitor.String("lastUseTime", engine::DateTime{lastUseTicks}.ToIsoString());
            // Taken as LivesLogic last stored it, not worked out from the clock here.
            visitor.Int("secondsLeft", secondsLeft);
            visitor.Bool("isGetMoreLivesViewActive", isGetMoreLivesViewActive);
            visitor.Int("maxLives", settings.maxLives);
            visitor.Int("secondsForNextLife", settings.secondsForNextLife);
            DescribeLivesOffer(visitor, getMoreLivesViewRefs);
        });
    });
}

}  // namespace game::wallet
