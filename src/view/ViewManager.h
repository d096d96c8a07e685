#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Filters.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

class IMenuRoot;

// Base of every menu view. A view builds its screen document in its
// constructor (setView) and wires the document's buttons; its creator adds
// `view()` to one of the root's layers. Views are held by std::shared_ptr;
// while a view's document is on the stage the root keeps the view alive,
// and once the document leaves the stage the view may go. Actions given to
// registerButton may therefore capture `this`: they run only while the view
// exists.
class ViewManager : public platform::EventDispatcher, public std::enable_shared_from_this<ViewManager> {
public:
    static constexpr const char* BUTTON_ANIMATION_DEFAULT = "default";
    static constexpr const char* BUTTON_ANIMATION_NONE = "none";
    static constexpr double BRIGHTNESS_MULTIPLIER = 1.5;
    static constexpr double BRIGHTNESS_OFFSET = 15;

    explicit ViewManager(std::shared_ptr<IMenuRoot> menu);
    ~ViewManager() override;

    // The colour matrix that every pressed or hovered button of every view wears.
    static const std::shared_ptr<const platform::ColorMatrixFilter>& lightenFilter();

    const std::shared_ptr<platform::Sprite>& view() const { return _view; }
    // The root; none once it is gone.
    std::shared_ptr<IMenuRoot> menu() const { return _menu.lock(); }

    // Empties the game, menu and overlay layers.
    void removeAllViews();
    void addNewViewMenu(const platform::DisplayObjectPtr& object);
    void addNewViewGame(const platform::DisplayObjectPtr& object);
    void addNewViewOverlay(const platform::DisplayObjectPtr& object);

    // One action that calls each in list order; a missing one is skipped.
    static std::function<void()> actionMultiple(std::vector<std::function<void()>> actions);

protected:
    // The view's screen document; set once by the subclass's constructor.
    void setView(std::shared_ptr<platform::Sprite> view);
    // Takes the document off the menu layer.
    void removeMyView();

    // An action that builds a new ViewClass with the root (and the one
    // extra argument, when given) and adds its view on top of the menu
    // layer, anew on every call. With two or more extra arguments calling
    // the action throws.
    template <class ViewClass, class... Extra> std::function<void()> actionAddNewViewMenu(Extra... extra) {
        std::weak_ptr<IMenuRoot> menu = _menu;
        if constexpr (sizeof...(Extra) > 1) {
            return [] { throw std::runtime_error("Missing constructor with that many arguments?"); };
        } else {
            return [this, menu, extra...] {
                auto shown = std::make_shared<ViewClass>(menu.lock(), extra...);
                addNewViewMenu(shown->view());
            };
        }
    }
    // An action that opens the link.
    static std::function<void()> actionOpenLink(const std::string& url);

    // A button without brighten feedback.
    void registerArea(const std::shared_ptr<platform::Sprite>& area, std::function<void()> onClick = {});
    // On a press: filters off, the click sound unless the "Sound" group is
    // silent, then onClick. With the "default" animation the button also
    // brightens while pressed or hovered.
    void registerButton(const std::shared_ptr<platform::Sprite>& button, std::function<void()> onClick = {},
                        const std::string& animation = BUTTON_ANIMATION_DEFAULT);

private:
    // The layer operations need the root; without one they do nothing.
    void withMenu(const std::function<void(IMenuRoot&)>& operation) const;
    void onViewOnStage();
    void onViewOffStage();

    std::weak_ptr<IMenuRoot> _menu;
    std::shared_ptr<platform::Sprite> _view;
    // Listeners on the document and its buttons hold this weakly, so they
    // do nothing once the view is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
