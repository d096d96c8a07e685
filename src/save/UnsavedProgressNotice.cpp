/*
 * Registers a listener for failed store writes that shows one message box per run, guarded by a
 * flag that install() leaves untouched.
 */
#include "save/UnsavedProgressNotice.h"

#include <string>

#include "language/Language.h"
#include "platform/Alert.h"
#include "platform/LocalStore.h"

namespace {

bool told = false;

}  // namespace

void UnsavedProgressNotice::install() {
    platform::LocalStore::setFailureListener([](const std::string& path, const std::string& reason) {
        if (told) return;
        // Set before the box opens, so another failure reported while it is showing does not open
        // a second one.
        told = true;
        const Language& language = Language::shared();
        platform::showMessage(language.getTextOr("mNotSavedTitle", "Progress not saved"),
                              language.getTextOr("mNotSaved", "Your progress cannot be saved. You can play on, but "
                                                              "what you do now will be lost when the game closes.") +
                                  "\n\n" + path + "\n" + reason);
    });
}

void UnsavedProgressNotice::resetForTests() {
    told = false;
    platform::LocalStore::setFailureListener({});
}
