// Test classes that stand for classes a later subsystem brings: their records
// are made on demand, under the names of the classes they stand for, so that
// a test registers them only while the program has no such class.
#pragma once

#include "core/reflection/ClassRegistration.h"

// Defines the class's record accessors (GetStaticTypeInfo, GetTypeInfo); the
// declaration routine is the class's own.
#define KELVO_STAND_IN_RECORD(ClassName, RegisteredName)                                                          \
    const std::shared_ptr<::Kelvo::CClassTypeInfo>& ClassName::GetStaticTypeInfo()                                \
    {                                                                                                             \
        static const std::shared_ptr<::Kelvo::CClassTypeInfo> s_Type =                                           \
            ::Kelvo::Registration::MakeClassRecord<ClassName>(RegisteredName, 0);                                 \
        return s_Type;                                                                                            \
    }                                                                                                             \
    std::shared_ptr<::Kelvo::CClassTypeInfo> ClassName::GetTypeInfo() const                                       \
    {                                                                                                             \
        return GetStaticTypeInfo();                                                                               \
    }

// The record accessors and an empty declaration routine, for a stand-in that
// declares nothing of its own.
#define KELVO_PLAIN_STAND_IN(ClassName, RegisteredName)                                                           \
    KELVO_STAND_IN_RECORD(ClassName, RegisteredName)                                                              \
    bool ClassName::DeclareClass(::Kelvo::CClassDeclaration<ClassName>&)                                          \
    {                                                                                                             \
        return true;                                                                                              \
    }
