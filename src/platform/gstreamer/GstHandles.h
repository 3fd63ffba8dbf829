// Owners for GStreamer's objects, and the steps that every pipeline takes. For source files only.
#pragma once

#include "platform/base/Handle.h"
#include "platform/gstreamer/GStreamer.h"

#include <gst/gst.h>

/// Owns one reference to an element, pad, bus, device or any other GstObject.
template <class T>
using GstHandle = CHandle<T, gst_object_unref>;

/// Unlike gst_buffer_unref and its kin, which are static, it lets a handle be a member in a header.
inline void ReleaseMiniObject(void* object)
{
    gst_mini_object_unref(static_cast<GstMiniObject*>(object));
}

using GstBufferHandle = CHandle<GstBuffer, ReleaseMiniObject>;
using GstCapsHandle = CHandle<GstCaps, ReleaseMiniObject>;
using GstMessageHandle = CHandle<GstMessage, ReleaseMiniObject>;
using GstSampleHandle = CHandle<GstSample, ReleaseMiniObject>;
using GstStructureHandle = CHandle<GstStructure, gst_structure_free>;

/// Stops a pipeline, which waits for its threads, and releases it.
void DestroyPipeline(GstElement* pipeline);
using GstPipelineHandle = CHandle<GstElement, DestroyPipeline>;

/// Takes over a new object with its floating reference; null stays null.
template <class T>
GstHandle<T> AdoptFloating(T* object)
{
    return GstHandle<T>(object ? static_cast<T*>(gst_object_ref_sink(object)) : nullptr);
}

/// A pipeline written as for gst-launch; null when a part of it is missing. File names and other text from outside
/// never go into the description: set them as properties.
GstPipelineHandle MakePipeline(const char* description);

GstHandle<GstElement> FindElement(GstElement* bin, const char* name);
