/*
 * Declares the describe overloads that make a record type printable by WireText. WireText tests
 * for them at compile time by argument-dependent lookup, so this header has to be included before
 * a record is first handed to a WireText; wiredump_text.hpp alone does not declare them. A new
 * record type needs a declaration here and a definition in the source file.
 */
#pragma once

#include "protocol/serializer_messages_replies.hpp"
#include "protocol/tools/wiredump_text.hpp"

// Every record that a reply carries, field by field as it is declared.
void describe(WireText& t, const SemVer& v);
void describe(WireText& t, const Team& v);
void describe(WireText& t, const User& v);
void describe(WireText& t, const LineEntry& v);
void describe(WireText& t, const ChatMsg& v);
void describe(WireText& t, const Notification& v);
void describe(WireText& t, const MatchmakeKey& v);
void describe(WireText& t, const Event& v);
void describe(WireText& t, const LotBase& v);
void describe(WireText& t, const CardProto& v);
// A derived record needs its own overload even though its base has one. Without this line a Card
// would still convert to const CardProto& and compile, but its dump would silently stop after the
// prototype's fields. The same holds for CatalogCard, Lot and LotQuick.
void describe(WireText& t, const Card& v);
void describe(WireText& t, const CatalogCard& v);
void describe(WireText& t, const Matchup& v);
void describe(WireText& t, const TimedMatchup& v);
void describe(WireText& t, const Lot& v);
void describe(WireText& t, const LotDetails& v);
void describe(WireText& t, const LotChanges& v);
void describe(WireText& t, const LotQuick& v);
void describe(WireText& t, const Performance& v);
void describe(WireText& t, const UserPowerup& v);
void describe(WireText& t, const EnergyChange& v);
void describe(WireText& t, const Gamer& v);
void describe(WireText& t, const PlayerPick& v);
void describe(WireText& t, const Game& v);
void describe(WireText& t, const UserGameSummary& v);
void describe(WireText& t, const GameSummary& v);
void describe(WireText& t, const Crate& v);
void describe(WireText& t, const EventSummary& v);
void describe(WireText& t, const WaitingUser& v);
void describe(WireText& t, const HomeSummaryPage& v);
void describe(WireText& t, const HomeSummary& v);
void describe(WireText& t, const HomeSummaryDetails& v);
void describe(WireText& t, const AnyPrize& v);
void describe(WireText& t, const TournamentPrize& v);
void describe(WireText& t, const CardPack& v);
void describe(WireText& t, const CardPackSlot& v);
void describe(WireText& t, const CardPackOffer& v);
void describe(WireText& t, const TrainingSlot& v);
void describe(WireText& t, const TournamentTier& v);
void describe(WireText& t, const Tournament& v);
void describe(WireText& t, const TournamentLineEntry& v);
void describe(WireText& t, const CollectedPrize& v);
