/*
 * Each create, destroy and size set here is passed to AddFactoryNode in Registrations.cpp under
 * its implementation ID. Only the preferences set adds a read-write function; the other sets
 * register null in that slot.
 */
#pragma once
// The create, destroy and size functions (and the persistence hook) of every implementation the
// plug-in registers.
#include "IImplementationRegistration.h"

IPMUnknown* CreateKAV5TOVActionComponent(IPMUnknown* boss);
void DestroyKAV5TOVActionComponent(IPMUnknown* implementation);
uint32 SizeOfKAV5TOVActionComponent();

IPMUnknown* CreateKAV5TOVDialogController(IPMUnknown* boss);
void DestroyKAV5TOVDialogController(IPMUnknown* implementation);
uint32 SizeOfKAV5TOVDialogController();

IPMUnknown* CreateKAV5TOVDialogObserver(IPMUnknown* boss);
void DestroyKAV5TOVDialogObserver(IPMUnknown* implementation);
uint32 SizeOfKAV5TOVDialogObserver();

IPMUnknown* CreateKAV5TOVResponder(IPMUnknown* boss);
void DestroyKAV5TOVResponder(IPMUnknown* implementation);
uint32 SizeOfKAV5TOVResponder();

IPMUnknown* CreateKAV5TOVServiceProvider(IPMUnknown* boss);
void DestroyKAV5TOVServiceProvider(IPMUnknown* implementation);
uint32 SizeOfKAV5TOVServiceProvider();

IPMUnknown* CreateKAV5TOVPreferences(IPMUnknown* boss);
void DestroyKAV5TOVPreferences(IPMUnknown* implementation);
uint32 SizeOfKAV5TOVPreferences();
// Hands the stream to the preferences object's ReadWrite, which checks whether it is reading or
// writing; the ID is passed through unchanged.
void ReadWriteKAV5TOVPreferences(IPMUnknown* implementation, IPMStream* stream,
                                 ImplementationID id);
