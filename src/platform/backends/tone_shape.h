#pragma once

// The speaker's tone on every backend that sounds one: a square wave at this share of full
// scale (square waves are loud; keep it moderate), faded in and out over this long so that
// switching it makes no click.
constexpr double ToneLevel = 0.12;
constexpr double ToneFadeSeconds = 0.004;
