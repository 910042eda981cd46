/*
 * Splits the padded inner rect into one slot per child, in order. A first walk adds up the spacing
 * and the widths the children keep, and a second hands each child's place and size to PlaceChild.
 * Offsets count right and down from the padding box's corner.
 */
#include "engine/ui/horizontal_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

void HorizontalLayoutGroup::LayOut(RectTransform& own,
                                   const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const UiRect& r = own.rect();
    const float innerWidth = r.width - padding().left - padding().right;
    const float innerHeight = r.height - padding().top - padding().bottom;
    const float n = static_cast<float>(children.size());

    float used = m_spacing * (n - 1.f);
    for (const RectTransform* c : children)
        used += m_controlWidth ? 0.f : ChildSize(*c).x;
    // Clamped so a row that is too wide runs past the right edge at its own widths. With an inner
    // width of 320, three controlled children and spacing 10, used is 20, room 300 and share 100.
    const float room = std::max(0.f, innerWidth - used);
    const float share = m_expandWidth ? room / n : 0.f;
    const float alignX = AnchorFractionX(childAlignment());
    const float alignY = AnchorFractionFromTop(childAlignment());

    float x = m_expandWidth ? 0.f : room * alignX;
    for (RectTransform* c : children) {
        const Vector2 natural = ChildSize(*c);
        const float slot = (m_controlWidth ? 0.f : natural.x) + share;
        const float width = m_controlWidth ? slot : natural.x;
        const float height = m_controlHeight ? (m_expandHeight ? innerHeight : 0.f) : natural.y;
        const float inSlot = (slot - width) * alignX;
        const float y = (innerHeight - height) * alignY;
        PlaceChild(*c, Vector2(x + inSlot, y), Vector2(width, height));
        x += slot + m_spacing;
    }
}

} // namespace engine
