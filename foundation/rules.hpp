#pragma once

// The rules the client computes itself, in one include for the screens.
#include "foundation/rules_abtest.hpp"
#include "foundation/rules_cards.hpp"
#include "foundation/rules_clock.hpp"
#include "foundation/rules_prices.hpp"
#include "foundation/rules_progress.hpp"
#include "foundation/rules_ranking.hpp"
#include "foundation/rules_text.hpp"
