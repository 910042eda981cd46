/*
 * Turns advert callbacks into a list of short words in the order they arrive, so a test can
 * compare a whole sequence at once. Each callback appends one word, and Take() hands the list over
 * and leaves it empty, so successive calls cover separate stretches of time. The notifications for
 * videos and interstitials share the words "opened", "closed" and "show failed"; a test has to
 * know which kind it asked for.
 */
#pragma once
// A listener that writes down every advert notification it hears, as short words.
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/advert_sdk.h"

namespace testing_support {

class AdvertRecorder final : public engine::AdvertListener {
public:
    void VideoOpened() override { heard.push_back("opened"); }
    void VideoClosed() override { heard.push_back("closed"); }
    void VideoAvailabilityChanged(bool available) override {
        heard.push_back(available ? "available" : "unavailable");
    }
    void VideoStarted() override { heard.push_back("started"); }
    void VideoEnded() override { heard.push_back("ended"); }
    void VideoRewarded(const std::string& placement) override {
        // The one word that carries data: the placement follows after a space, as in "rewarded 2".
        heard.push_back("rewarded " + placement);
    }
    // The error's details are dropped.
    void VideoShowFailed(const engine::AdvertError&) override { heard.push_back("show failed"); }
    void InterstitialReady() override { heard.push_back("ready"); }
    void InterstitialLoadFailed(const engine::AdvertError&) override {
        heard.push_back("load failed");
    }
    void InterstitialShowSucceeded() override { heard.push_back("show succeeded"); }
    void InterstitialShowFailed(const engine::AdvertError&) override {
        heard.push_back("show failed");
    }
    void InterstitialClicked() override { heard.push_back("clicked"); }
    void InterstitialOpened() override { heard.push_back("opened"); }
    void InterstitialClosed() override { heard.push_back("closed"); }

    /// What was heard since the last call.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

} // namespace testing_support
