// ads, analytics: the local ads provider's switches and cards, and the progression events sent.
#include <optional>
#include <string>

#include "app/console/command_error.hpp"
#include "app/console/command_line.hpp"
#include "app/console/command_table.hpp"
#include "app/console/json_output.hpp"
#include "platform/ads/local_ads_provider.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/services/analytics.hpp"

namespace yearling {

namespace {

// Matches the whole text exactly, so "On" or "on now" throws instead of being read as off.
bool on_off(std::string_view word) {
    if (word == "on") return true;
    if (word == "off") return false;
    throw CommandError("expected on or off, got " + std::string(word));
}

// Takes a copy of the card first, because a refused close needs its figures for the error: a 30
// second card shown for 12 would report 30 and 12.
std::string close_card(LocalAdsProvider& ads) {
    const std::optional<AdCard> card = ads.card();
    if (!card) throw CommandError("no ad card is up");
    // Read before close(), which forgets how long the card was up.
    if (!ads.close())
        throw CommandError("the " + std::string(to_text(card->kind)) + " can be closed after " +
                           number_text(static_cast<float>(card->length_seconds)) + " s; " +
                           number_text(static_cast<float>(card->seconds_shown)) + " s shown");
    return kOk;
}

// A bare `ads` gets the usage reply even in a run with no provider, since that check comes first.
// The null check must precede the dereference below it.
std::string ads_command(ConsoleContext& context, std::string_view args) {
    const auto [what, rest] = split_word(args);
    if (what.empty()) throw CommandError::usage();
    if (!context.ads) throw CommandError("ads are not available in this run");
    LocalAdsProvider& ads = *context.ads;
    if (what == "interstitial" || what == "rewarded") {
        if (rest.empty()) throw CommandError::usage();
        // `rest` is everything after the first word, so extra words fail in on_off.
        const bool available = on_off(rest);
        if (what == "interstitial")
            ads.set_interstitial_available(available);
        else
            ads.set_rewarded_available(available);
        return kOk;
    }
    if (what == "finish") {
        if (rest.empty()) throw CommandError::usage();
        if (rest != "true" && rest != "false")
            throw CommandError("expected true or false, got " + std::string(rest));
        // finish() returning false is reported as no rewarded video showing, so the reply never
        // claims a result that was not delivered.
        if (!ads.finish(rest == "true")) throw CommandError("no rewarded video is showing");
        return kOk;
    }
    // Unknown words are refused before `rest` is looked at, so the reply names the bad word. Past
    // this point `what` is either shown or close.
    if (what != "shown" && what != "close")
        throw CommandError("expected interstitial, rewarded, finish, shown or close, got " +
                           std::string(what));
    if (!rest.empty()) throw CommandError::usage();
    if (what == "close") return close_card(ads);
    Json shown = Json::array();
    for (std::string& kind : ads.shown())
        shown.push_back(std::move(kind));
    return json_line(shown);
}

std::string analytics_command(ConsoleContext& context, std::string_view args) {
    if (!args.empty()) throw CommandError::usage();
    // Starts as an array, so a run without events still prints a list.
    Json events = Json::array();
    for (const AnalyticsEvent& event : context.engine.analytics().sent()) {
        Json json;
        json["status"] = to_text(event.status);
        json["text"] = event.text;
        events.push_back(std::move(json));
    }
    return json_line(events);
}

} // namespace

// The handlers are local to this file and are reached through these entries. A form added to
// ads_command must be added to its usage text here too.
void add_ads_commands(CommandTable& table) {
    table.add("ads", "ads interstitial|rewarded on|off | ads finish true|false | ads shown | ads close",
              ads_command);
    table.add("analytics", "analytics", analytics_command);
}

} // namespace yearling
