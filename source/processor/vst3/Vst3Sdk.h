#pragma once

// The SDK's headers that come with the framework do not build cleanly with the project's warnings,
// so the module's VST3 code and the host tests include them through this one place. Null written as
// 0 is met where its smart pointers are instantiated, and is quieted by their definitions here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wzero-as-null-pointer-constant"
#pragma GCC diagnostic ignored "-Wextra-semi"
#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstautomationstate.h>
#include <pluginterfaces/vst/ivstchannelcontextinfo.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstmidicontrollers.h>
#include <pluginterfaces/vst/ivstmidilearn.h>
#include <pluginterfaces/vst/ivstnoteexpression.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstparameterfunctionname.h>
#include <pluginterfaces/vst/ivstphysicalui.h>
#include <pluginterfaces/vst/ivstprefetchablesupport.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>
#include <pluginterfaces/vst/ivstrepresentation.h>
#include <pluginterfaces/vst/ivstunits.h>
#include <pluginterfaces/vst/vsttypes.h>
#include <public.sdk/source/common/memorystream.h>
#pragma GCC diagnostic pop

// The SDK's reference counting for a class of ours. The SDK's counter is a signed word that its macro
// hands back as an unsigned one, which the project's warnings would report at every use.
#define QEL_IMPLEMENT_REFCOUNT(ClassName)                                                    \
    _Pragma ("GCC diagnostic push") _Pragma ("GCC diagnostic ignored \"-Wsign-conversion\"") \
        IMPLEMENT_REFCOUNT (ClassName)                                                       \
    _Pragma ("GCC diagnostic pop")
