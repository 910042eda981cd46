#pragma once
// Places the children in a row, left to right, `spacing` apart inside the padding.
// A child whose width the group controls is sized to its share: its preferred width (none, for a
// plain rect) plus, with childForceExpandWidth, an equal part of the room left over. A child the
// group does not size keeps its width; with force-expand its slot still widens and it sits in the
// slot by childAlignment. Heights work the same way across the row: a controlled, expanded child
// fills the padded height. Without expansion the row as a whole sits by childAlignment.
#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void setSpacing(float s) { SetField(m_spacing, s); }
    bool childControlWidth() const { return m_controlWidth; }
    void setChildControlWidth(bool on) { SetField(m_controlWidth, on); }
    bool childControlHeight() const { return m_controlHeight; }
    void setChildControlHeight(bool on) { SetField(m_controlHeight, on); }
    bool childForceExpandWidth() const { return m_expandWidth; }
    void setChildForceExpandWidth(bool on) { SetField(m_expandWidth, on); }
    bool childForceExpandHeight() const { return m_expandHeight; }
    void setChildForceExpandHeight(bool on) { SetField(m_expandHeight, on); }

protected:
    void LayOut(RectTransform& own, const std::vector<RectTransform*>& children) override;

private:
    float m_spacing = 0.f;
    bool m_controlWidth = true;
    bool m_controlHeight = true;
    bool m_expandWidth = true;
    bool m_expandHeight = true;
};

} // namespace engine
