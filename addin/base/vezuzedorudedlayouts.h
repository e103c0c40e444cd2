#pragma once

class QLayout;

namespace vezuzedoruded {

// Takes up to count items out of the layout from index from on, deletes them, and their
// widgets later: a widget may be the one whose signal led here.
void removeLayoutItems(QLayout *layout, int from, int count);

} // namespace vezuzedoruded
