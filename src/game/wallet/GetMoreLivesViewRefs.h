#pragma once

namespace game::wallet {

// The get-more-lives offer's views; bound once the offer is built.
struct GetMoreLivesViewRefs {};

}  // namespace game::wallet
