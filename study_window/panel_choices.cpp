/*
 * Compares the choices that decide how the table is read; a difference only in the correction,
 * confidence level, indices or plotted index gives false.
 */
#include "study_window/panel_choices.h"

namespace sdt::study_window {

bool ReadingDiffers(const PanelChoices& a, const PanelChoices& b)
{
    return a.roles != b.roles || a.layout != b.layout || a.delimiter != b.delimiter || a.decimal != b.decimal ||
           a.signal != b.signal || a.noise != b.noise || a.yes != b.yes || a.no != b.no ||
           a.ratingOrder != b.ratingOrder || a.conditionOrder != b.conditionOrder || a.groupOrder != b.groupOrder ||
           a.where != b.where || a.missing != b.missing;
}

}  // namespace sdt::study_window
