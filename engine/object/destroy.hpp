#pragma once
// Ending objects. Destroy is carried out after the frame's late step, so the
// object (and its children) stay counted until then; DestroyImmediate is for
// the few places that must end something at once.

namespace engine {

class Object;
class GameObject;
class Component;

// A game object with its children, or one component. Null is ignored; a
// prefab template is refused with an error.
void Destroy(Object* object);
// After the given seconds of scaled time.
void Destroy(Object* object, float delaySeconds);
// At once, callbacks included; refused for templates as Destroy is. Asked
// from inside one of the object's own routines, it is done as Destroy, with a
// warning, so the routine's frame never outlives its owner.
void DestroyImmediate(Object* object);

// Moves the object's root (and so the object) into the scene kept across loads.
void DontDestroyOnLoad(GameObject& object);
void DontDestroyOnLoad(Component& component);

}  // namespace engine
