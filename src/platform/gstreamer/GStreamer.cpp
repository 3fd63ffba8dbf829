#include "platform/gstreamer/GstHandles.h"

bool InitGStreamer()
{
    static const bool ready = gst_init_check(nullptr, nullptr, nullptr);
    return ready;
}

bool HasGstElement(const char* name)
{
    return InitGStreamer() && GstHandle<GstElementFactory>(gst_element_factory_find(name));
}

void DestroyPipeline(GstElement* pipeline)
{
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

GstPipelineHandle MakePipeline(const char* description)
{
    if (!InitGStreamer())
        return nullptr;
    GError* error = nullptr;
    auto pipeline = AdoptFloating(gst_parse_launch_full(description, nullptr, GST_PARSE_FLAG_FATAL_ERRORS, &error));
    g_clear_error(&error);
    return GstPipelineHandle(pipeline.release());
}

GstHandle<GstElement> FindElement(GstElement* bin, const char* name)
{
    return GstHandle<GstElement>(gst_bin_get_by_name(GST_BIN(bin), name));
}
