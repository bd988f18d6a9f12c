#pragma once

#include "ui/BaseLayer.h"

/// Placeholder page: shows its name until the real screen replaces it.
class ExchangeLayer : public BaseLayer {
public:
    static ExchangeLayer* create();
    bool init() override;
    void refreshBarPanel(int /*type*/) {}
    void setPrevPageId(int pageId) { m_prevPageId = pageId; }
    int getPrevPageId() const { return m_prevPageId; }

private:
    int m_prevPageId = 0;
};
