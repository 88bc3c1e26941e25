/*
 * One flag shared by all buttons; clicks pass from the start.
 */
#include "ui/SettingPVUIButton.h"

bool SettingPVUIButton::isClickAvaiable = true;
