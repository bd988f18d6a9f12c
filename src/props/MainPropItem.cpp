/*
 * Only creates and destroys the tile; BasePropItem supplies its behaviour.
 */
#include "props/MainPropItem.h"

#include "engine/core/Ref.h"

MainPropItem::~MainPropItem() = default;

MainPropItem* MainPropItem::create() { return eng::createAutoreleased<MainPropItem>(); }
