#pragma once
// The ad card over the game while an interstitial or rewarded ad is up: a dimmed screen, the card with its
// countdown and bar, and the close control once it may be pressed. The card takes the pointer, so nothing
// beneath it is clicked.
namespace yearling {

class LocalAdsProvider;
class UiFonts;

void draw_ad_card(LocalAdsProvider& ads, const UiFonts& fonts, float ui_scale);

} // namespace yearling
