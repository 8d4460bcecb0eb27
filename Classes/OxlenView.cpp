#include "Classes/OxlenView.h"

namespace
{
int s_RenderingAPI = 0;
}

void OxlenRenderingView::InitializeForAPI(int api)
{
    s_RenderingAPI = api;
}

int OxlenRenderingView::RenderingAPI()
{
    return s_RenderingAPI;
}
