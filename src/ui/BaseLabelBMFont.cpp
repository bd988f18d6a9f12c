/*
 * Makes empty bitmap-font labels and runs their popup through the shared BaseNode code, with the
 * popping state kept in the label.
 */
#include "ui/BaseLabelBMFont.h"

#include "ui/BaseNode.h"

BaseLabelBMFont::BaseLabelBMFont() : BaseLayout(this) {}

BaseLabelBMFont::~BaseLabelBMFont() = default;

BaseLabelBMFont* BaseLabelBMFont::create() { return eng::createAutoreleased<BaseLabelBMFont>(); }

void BaseLabelBMFont::popup() { BaseNode::runPopup(*this, *this, m_popping, m_savedScale); }

void BaseLabelBMFont::onPopupFinished() { BaseLayout::onPopupFinished(); }
