object SuppressForm: TSuppressForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Suppress'
  ClientHeight = 336
  ClientWidth = 354
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
end
