#pragma once

#include "documents/kinds/mdlGoodsItems.h"

// "Выбор товара для копирования": the sample item of a new one, from the current declaration or
// from all of them, the choice starting at sample; false (sample unchanged) when cancelled.
bool ChooseSampleGoods(mdlGoods::GoodsSample &sample);
