/*
 * Numbers the icon resource that MainWindow::setIcons loads at both sizes.
 */
#pragma once

#define IDI_ANTROPO 1
