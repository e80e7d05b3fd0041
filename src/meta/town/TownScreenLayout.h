#pragma once

namespace zb {

class MetaScreen;
class Transform;
class UiFactory;

/// The town screen's widgets: the income panel and the claim buttons under the currency bar, the
/// three buy cards and the back button along the bottom, and the first-visit hint. Each group is
/// anchored to the edge it sits on, so any screen from 3:4 to 19.5:9 keeps the town between them.
class TownScreenLayout {
public:
    /// Builds under `content` (the screen's faded content) and fills the screen's widget fields.
    static void Build(UiFactory& ui, Transform& content, MetaScreen& screen);
};

}  // namespace zb
