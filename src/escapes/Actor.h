#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

// The guide's speech bubble. Display name "#actor"; children "background"
// (takes taps, holds the text fields "dialogText" and "dialogContinue") and
// "portrait" (empty, no taps). A line delivered with tap-to-continue waits
// for the next tap on "background", which raises "actorClicked"
// (ActorEvent) once per waiting line and then completes it.
class Actor : public platform::Sprite {
public:
    Actor();

    const std::string& line() const { return dialogText_->text(); }
    void setLine(const std::string& line) { dialogText_->setText(line); }
    bool tapToContinue() const { return dialogContinue_->visible(); }
    void setTapToContinue(bool on) { dialogContinue_->setVisible(on); }

    // Shows the line. Without tapToContinue onComplete runs before the call
    // returns; with it, on the first tap after the call.
    void deliverLine(const std::string& line, bool tapToContinue, std::function<void()> onComplete = {});
    // The lines delivered with tapToContinue that still wait for a tap.
    int waitingLineCount() const { return static_cast<int>(waitingLines_.size()); }
    // A touch-down on "background", as replay playback repeats a tap.
    void simulateClick();

private:
    void onBackgroundTapped();

    platform::SpritePtr dialogBackground_;
    std::shared_ptr<platform::TextField> dialogText_;
    std::shared_ptr<platform::TextField> dialogContinue_;
    // Completions of the lines that wait for a tap, in the order of delivery.
    std::vector<std::function<void()>> waitingLines_;
};
